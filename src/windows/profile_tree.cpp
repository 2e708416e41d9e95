#include "windows/profile_tree.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "ui/desktop.h"
#include "ui/qt_text.h"
#include "windows/pictures.h"

namespace zol::windows {
namespace {

using queries::NodeKey;
using Role = NodeKey::Role;

struct Item : QTreeWidgetItem {
  explicit Item(NodeKey key) : key(key) {}

  const NodeKey key;
};

NodeKey KeyOf(const QTreeWidgetItem* item) { return static_cast<const Item*>(item)->key; }

bool IsPageItem(const QTreeWidgetItem* item) {
  return item != nullptr && KeyOf(item).role == Role::NextPage;
}

}  // namespace

ProfileTree::ProfileTree(ui::Desktop& desktop, Handlers handlers)
    : desktop_(desktop), handlers_(std::move(handlers)) {
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setIndentation(fontMetrics().height());
  // Deep levels are reached by scrolling sideways.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(this, &QTreeWidget::itemPressed, this, &ProfileTree::ClickItem);
  connect(this, &QTreeWidget::itemExpanded, this, [this](const QTreeWidgetItem* item) {
    if (!selecting_) handlers_.expand(KeyOf(item));
  });
}

void ProfileTree::Clear() {
  items_.clear();
  clicked_ = profile::kNone;
  clear();
}

void ProfileTree::Add(profile::NodeId parent, queries::TreeItem item,
                      std::optional<NodeKey> before) {
  QTreeWidgetItem* above = parent == profile::kRoot ? invisibleRootItem() : ItemOf({parent});
  if (above == nullptr) return;
  auto* added = new Item(item.key);
  added->setText(0, ui::ToQt(item.text));
  added->setIcon(0, PictureOf(desktop_, item.image));
  const int place = before ? above->indexOfChild(ItemOf(*before)) : -1;
  above->insertChild(place < 0 ? above->childCount() : place, added);
  items_[item.key] = added;
}

void ProfileTree::Remove(NodeKey key) {
  if (const auto entry = items_.extract(key)) delete entry.mapped();
}

void ProfileTree::SetImage(profile::NodeId node, queries::Image image) {
  if (QTreeWidgetItem* item = ItemOf({node})) item->setIcon(0, PictureOf(desktop_, image));
}

void ProfileTree::Select(profile::NodeId node) {
  QTreeWidgetItem* item = ItemOf({node});
  if (item == nullptr) return;
  const QScopedValueRollback selecting(selecting_, true);
  for (QTreeWidgetItem* above = item->parent(); above != nullptr; above = above->parent()) {
    above->setExpanded(true);
  }
  setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
  scrollTo(indexFromItem(item));
}

bool ProfileTree::IsSelected(profile::NodeId node) const {
  // The first node of a further page is selected without a click, so its lines are not shown yet.
  return node == clicked_ && ItemOf({node})->isSelected();
}

void ProfileTree::Click(profile::NodeId node) {
  if (ItemOf({node}) == nullptr) return;
  clicked_ = node;
  handlers_.click(node);
}

QSize ProfileTree::sizeHint() const { return QSize(18, 20) * fontMetrics().height(); }

ui::EditMenu ProfileTree::CurrentMenu() {
  const QTreeWidgetItem* item = currentItem();
  if (item == nullptr) return {};
  return {.copy = [text = item->text(0)] { QGuiApplication::clipboard()->setText(text); },
          .select_all =
              [this, node = QPersistentModelIndex(currentIndex())] {
                if (!node.isValid() || selectionModel()->isSelected(node)) return;
                setCurrentIndex(node);
                ClickItem(currentItem());
              }};
}

void ProfileTree::keyPressEvent(QKeyEvent* event) {
  if (ui::EditByKey(*event, [this] { return CurrentMenu(); })) return;
  // Holding an arrow key passes over many nodes, and only the last one is wanted.
  if (event->matches(QKeySequence::InsertParagraphSeparator) && IsPageItem(currentItem())) {
    handlers_.expand(KeyOf(currentItem()));
    clicked_by_key_ = true;
    return;
  }
  const QList<QTreeWidgetItem*> before = selectedItems();
  QTreeWidget::keyPressEvent(event);
  if (selectedItems() != before) clicked_by_key_ = true;
}

void ProfileTree::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  if (!event->isAutoRepeat()) ClickAfterKey();
}

void ProfileTree::focusOutEvent(QFocusEvent* event) {
  // The key may come up elsewhere.
  ClickAfterKey();
  QTreeWidget::focusOutEvent(event);
}

void ProfileTree::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTreeWidget::scrollTo(index, hint);
  // The column takes the width of the nodes opened last, and of those that the scroll brought into
  // sight, as its geometry is brought up to date.
  updateGeometries();
  if (const QTreeWidgetItem* item = itemFromIndex(index)) ScrollSidewaysTo(*item);
}

void ProfileTree::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  // Made smaller, the tree keeps the selected node in sight, up and down too: brought sideways to
  // a node below the rows in sight, it would show none of them.
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

void ProfileTree::mouseMoveEvent(QMouseEvent* event) {
  // Dragging would move the selection away from the node that was clicked.
  if (event->buttons() == Qt::NoButton) QTreeWidget::mouseMoveEvent(event);
}

void ProfileTree::mouseDoubleClickEvent(QMouseEvent* event) {
  const QTreeWidgetItem* item = itemAt(event->pos());
  if (IsPageItem(item)) return handlers_.expand(KeyOf(item));
  // A node that a jump opened in part gets its other children before it can be closed this way.
  if (item != nullptr && item->isExpanded()) {
    const int children = item->childCount();
    handlers_.expand(KeyOf(item));
    if (item->childCount() != children) return;
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

QTreeWidgetItem* ProfileTree::ItemOf(NodeKey key) const {
  const auto found = items_.find(key);
  return found == items_.end() ? nullptr : found->second;
}

void ProfileTree::ScrollSidewaysTo(const QTreeWidgetItem& item) {
  // The one column is as wide as the deepest node that is open, and scrolling to an item shows
  // only the start of that column: a node deep in a recursion would stay far to the right.
  const QRect place = visualItemRect(&item);
  const int needed = iconSize().width() + fontMetrics().horizontalAdvance(item.text(0)) +
                     2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 4;
  if (place.left() >= 0 && place.left() + needed <= viewport()->width()) return;
  // With the branch that leads to it.
  QScrollBar& bar = *horizontalScrollBar();
  bar.setValue(bar.value() + place.left() - indentation());
}

void ProfileTree::ClickItem(const QTreeWidgetItem* item) {
  if (item != nullptr && KeyOf(item).role == Role::Node) Click(KeyOf(item).id);
}

void ProfileTree::ClickAfterKey() {
  if (std::exchange(clicked_by_key_, false)) ClickItem(selectedItems().value(0));
}

}  // namespace zol::windows
