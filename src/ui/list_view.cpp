/*
 * Shows items that are fetched cell by cell through callbacks, and sorts them by a table of item
 * numbers while the items stay where they are. A row is a place on the screen and an item is an
 * index for the callbacks; the model translates between the two. New items pass through the model
 * first, then the number columns are fitted, the former sort is applied again, and the filler
 * takes the width that is left. A click on a header leads through ToggleSort to Sort, which swaps
 * the model's order only once the new one is complete.
 */
#include "ui/list_view.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "ui/list_order.h"
#include "ui/window.h"

namespace zol::ui {

using Kind = ListView::Column::Kind;

/// What a filler leaves for the scroll bar that may come.
constexpr int kScrollBarRoom = 20;

// Keeps no texts: each request for a cell goes to the callbacks in `items_`. An empty `order_`
// stands for the order as given, read forwards or backwards by `direction_`, so sorting by the
// ordinal column takes no memory per item.
class ListView::Model : public QAbstractTableModel {
 public:
  Model(Desktop& desktop, std::vector<Column> columns, QObject* parent)
      : QAbstractTableModel(parent), desktop_(desktop), columns_(std::move(columns)) {}

  const Items& items() const { return items_; }
  int sort_column() const { return sort_column_; }
  Qt::SortOrder direction() const { return direction_; }

  /// -1 when there is none.
  int ColumnOf(Kind kind) const {
    const auto found = std::ranges::find(columns_, kind, &Column::kind);
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
  }

  bool HoldsNumbers(int column) const {
    const Kind kind = columns_[column].kind;
    return kind == Kind::Integer || kind == Kind::Time;
  }

  // With the order {2, 0, 1}, row 0 shows item 2. With no order, five items and a descending
  // direction, row 0 shows item 4.
  size_t ItemAt(int row) const { return order_.empty() ? Mirrored(row) : order_[row]; }
  // The inverse of ItemAt. With an order in force it searches from the front, which is fine once
  // per sort but too slow to do for each cell.
  int RowOf(size_t item) const {
    if (order_.empty()) return static_cast<int>(Mirrored(item));
    return static_cast<int>(std::ranges::find(order_, item) - order_.begin());
  }

  /// They are listed as they are given.
  void SetItems(Items items) {
    // The row count changes with the items, so views must drop their indexes and their selection.
    beginResetModel();
    items_ = std::move(items);
    // The old order refers to the old items and may hold numbers beyond the new count, so it has
    // to go in the same reset.
    SetOrder(ColumnOf(Kind::Ordinal), Qt::AscendingOrder, {});
    endResetModel();
  }

  /// The ordinal column needs no `order`.
  void SetOrder(int column, Qt::SortOrder direction, std::vector<std::uint32_t> order) {
    sort_column_ = column;
    direction_ = direction;
    order_ = std::move(order);
    // All headers are announced, since the arrow leaves one column and appears in another. The
    // cells are not, and no index is moved: outside a reset, the caller must repaint and put the
    // selection right.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount({}) - 1);
  }

  void SetHeader(int column, Text header) {
    columns_.at(column).header = header;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
  }

  int rowCount(const QModelIndex& parent) const override {
    // Cells have no children, so only the root has rows.
    return parent.isValid() ? 0 : static_cast<int>(items_.count);
  }
  int columnCount(const QModelIndex&) const override { return static_cast<int>(columns_.size()); }

  QString TextOf(const Cell& cell, int column) const {
    if (const auto* text = std::get_if<std::string>(&cell)) return ToQt(*text);
    const auto* number = std::get_if<double>(&cell);
    // A blank cell holds neither text nor number and is shown empty.
    if (number == nullptr) return {};
    return columns_[column].kind == Kind::Time ? FormatTime(*number) : FormatNumber(*number, 0);
  }

  QVariant data(const QModelIndex& cell, int role) const override {
    if (role == Qt::DisplayRole) return TextOf(ItemAt(cell.row()), cell.column());
    if (role == Qt::TextAlignmentRole) return AlignmentOf(cell.column());
    if (role == Qt::DecorationRole && cell.column() == 0 && items_.picture) {
      return items_.picture(ItemAt(cell.row()));
    }
    return {};
  }

  QVariant headerData(int column, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return desktop_.Say(columns_[column].header);
    if (role == Qt::TextAlignmentRole) return AlignmentOf(column);
    // Without an ordinal column `sort_column_` is -1 at first, which matches no header, so there
    // is no arrow.
    if (role == Qt::DecorationRole && column == sort_column_) {
      return desktop_.Picture(direction_ == Qt::AscendingOrder ? "sortascending"
                                                               : "sortdescending");
    }
    return {};
  }

 private:
  // Its own inverse, so it serves both ItemAt and RowOf: of five items in descending direction, 1
  // becomes 3 and 3 becomes 1.
  size_t Mirrored(size_t index) const {
    return direction_ == Qt::AscendingOrder ? index : items_.count - 1 - index;
  }

  int AlignmentOf(int column) const {
    const Kind kind = columns_[column].kind;
    const bool is_text = kind == Kind::Text || kind == Kind::Filler;
    return (Qt::AlignVCenter | (is_text ? Qt::AlignLeft : Qt::AlignRight)).toInt();
  }

  QString TextOf(size_t item, int column) const try {
    return TextOf(items_.cell(item, column), column);
  } catch (const Error&) {
    return "?";  // Painting cannot show a message. Sorting and exporting will.
  }

  Desktop& desktop_;
  std::vector<Column> columns_;
  Items items_;
  // Computed from `columns_`, which must therefore be declared before it.
  int sort_column_ = ColumnOf(Kind::Ordinal);
  Qt::SortOrder direction_ = Qt::AscendingOrder;
  std::vector<std::uint32_t> order_;  ///< The item in each row.
};

ListView::ListView(Window& window, std::vector<Column> columns)
    : window_(window),
      model_(new Model(window.desktop(), columns, this)),
      next_directions_(columns.size(), Qt::AscendingOrder) {
  setModel(model_);
  setSelectionBehavior(SelectRows);
  setShowGrid(false);
  setHorizontalScrollMode(ScrollPerPixel);
  horizontalHeader()->setMinimumSectionSize(1);
  for (int column = 0; column < std::ssize(columns); ++column) {
    // A header that needs 75 pixels wins over a scaled width of 60.
    given_widths_.push_back(std::max(window.Scaled(columns[column].width),
                                     horizontalHeader()->sectionSizeHint(column)));
    setColumnWidth(column, given_widths_.back());
  }
  first_widths_ = given_widths_;
  connect(this, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& cell) { Q_EMIT ItemOpened(model_->ItemAt(cell.row())); });

  // A table would answer a press on a header by selecting the column.
  horizontalHeader()->disconnect(SIGNAL(sectionPressed(int)), this);
  horizontalHeader()->disconnect(SIGNAL(sectionEntered(int)), this);
  const int ordinal = model_->ColumnOf(Kind::Ordinal);
  // Without an ordinal column the headers take no clicks, and the items stay in the order given.
  horizontalHeader()->setSectionsClickable(ordinal >= 0);
  if (ordinal < 0) return;
  // The list already starts ascending by this column, so the first click on it has to turn it
  // round. The other columns start with ascending.
  next_directions_[ordinal] = Qt::DescendingOrder;
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListView::ToggleSort);
}

void ListView::SetItems(Items items) {
  // Read before the model takes the items, since that resets both to the order as given.
  const int column = model_->sort_column();
  const Qt::SortOrder direction = model_->direction();
  model_->SetItems(std::move(items));
  scrollToTop();
  FitNumbers();
  if (const int ordinal = model_->ColumnOf(Kind::Ordinal); ordinal >= 0) {
    // The width follows the digits of the count: if they take 49 pixels and the scaled values are
    // 12 and 60, the column gets 61, or more if its header needs it.
    const int digits = fontMetrics().horizontalAdvance(QString::number(model_->items().count));
    setColumnWidth(ordinal, std::max({digits + window_.Scaled(12), window_.Scaled(60),
                                      horizontalHeader()->sectionSizeHint(ordinal)}));
    // The layout is asked to look again only when the width differs from the last one, as
    // minimumSizeHint adds up these widths.
    if (std::exchange(first_widths_[ordinal], columnWidth(ordinal)) != columnWidth(ordinal)) {
      updateGeometry();
    }
    // If this fails, the new items simply remain in the order as given, which the model has
    // already set.
    Sort(column, direction);
  }
  // Comes last because it needs the final widths of the other columns.
  FitFiller();
}

void ListView::FitNumbers() {
  const Items& items = model_->items();
  bool changed = false;
  for (int column = 0; column < std::ssize(given_widths_); ++column) {
    if (!model_->HoldsNumbers(column)) continue;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Without this flag the style leaves the text out of the size.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = items.widest ? model_->TextOf(items.widest(column), column) : QString();
    const int needed =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, this).width();
    // Starts from the given width each time, so a column can shrink again: given 60, it becomes 85
    // for numbers that need 85, and 60 again for later ones that need 40.
    const int width = std::max(given_widths_[column], needed);
    changed |= std::exchange(first_widths_[column], width) != width;
    setColumnWidth(column, width);
  }
  if (changed) updateGeometry();
}

void ListView::SetHeader(int column, Text header) { model_->SetHeader(column, header); }

void ListView::FitFiller(int least) {
  const int filler = model_->ColumnOf(Kind::Filler);
  if (filler < 0) return;
  // In a list 500 wide whose other columns take 300, the filler gets 180. If they take 490 the
  // result is negative, and the lower limit applies.
  const int others = horizontalHeader()->length() - columnWidth(filler);
  // Never narrower than its header, so that it is not lost where the others take the width, and
  // the list then scrolls to it.
  least = std::max(least, horizontalHeader()->sectionSizeHint(filler));
  setColumnWidth(filler, std::max(width() - others - kScrollBarRoom, least));
}

QSize ListView::minimumSizeHint() const {
  int width = kScrollBarRoom;
  // Not the present widths, so dragging a column does not change the least size of the window.
  for (const int column_width : first_widths_) width += column_width;
  return {width, Grid::minimumSizeHint().height()};
}

void ListView::keyPressEvent(QKeyEvent* event) {
  // Matches both Enter and Return. Without a selection, as after new items, there may be no
  // current row to translate into an item.
  if (event->matches(QKeySequence::InsertParagraphSeparator) && selectionModel()->hasSelection()) {
    Q_EMIT ItemOpened(model_->ItemAt(currentIndex().row()));
  } else {
    Grid::keyPressEvent(event);
  }
}

QModelIndex ListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Its rows are the items: Home and End go to the first and the last, as in the trees, and not
  // along the row.
  if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
  return Grid::moveCursor(action, modifiers);
}

void ListView::resizeEvent(QResizeEvent* event) {
  Grid::resizeEvent(event);
  // The event also comes when a scroll bar appears, which must not undo what the user dragged.
  if (std::exchange(fitted_width_, width()) != width()) FitFiller();
}

void ListView::ToggleSort(int column) {
  // A click that arrives during an operation is dropped, as Sort would start another one inside
  // it.
  if (window_.services().operations.running()) return;
  const QModelIndex current = selectionModel()->hasSelection() ? currentIndex() : QModelIndex();
  // Remembered as an item, since after the sort its row shows something else.
  const size_t selected = current.isValid() ? model_->ItemAt(current.row()) : 0;
  Qt::SortOrder& next = next_directions_[column];
  // The direction turns only after a sort that succeeded, so a click after a failure tries the
  // same one again. Each column remembers its own next direction.
  if (!Sort(column, next)) return;
  next = next == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  if (!current.isValid()) return;
  // The item stays selected, but what is wanted after a sort is the top of the list.
  setAutoScroll(false);
  setCurrentIndex(model_->index(model_->RowOf(selected), current.column()));
  setAutoScroll(true);
}

bool ListView::Sort(int column, Qt::SortOrder direction) {
  core::Services& services = window_.services();
  return core::RunOperation(services, {}, services.texts.ReadString(Text::CommandFailed), [&] {
    std::vector<std::uint32_t> order;
    // For the ordinal column `order` stays empty, which the model reads as the order given.
    if (column != model_->ColumnOf(Kind::Ordinal)) {
      core::LongOperation operation(services, services.texts.ReadString(Text::SortingList),
                                    {.total = model_->items().count});
      // An exception from here skips the lines below, so the old order and its arrow stay in force
      // together.
      order = OrderOf(model_->items(), column, direction, operation);
    }
    model_->SetOrder(column, direction, std::move(order));
    // The model announces only its headers, so the visible cells must be painted anew here.
    viewport()->update();
  });
}

}  // namespace zol::ui
