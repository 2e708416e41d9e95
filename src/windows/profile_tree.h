#pragma once

#include <QTreeWidget>
#include <functional>
#include <map>

#include "queries/tree_view.h"
#include "ui/popup.h"

namespace zol::ui {
class Desktop;
}

namespace zol::windows {

/// Shows what a `queries::TreeFiller` gives it, which is only what the user has opened.
class ProfileTree : public QTreeWidget, public queries::TreeView, public ui::EditTarget {
 public:
  struct Handlers {
    std::function<void(queries::NodeKey)> expand;  ///< The user wants more children.
    /// By the mouse or a jump at once; by a key once it is released, for the node where it stopped.
    std::function<void(profile::NodeId)> click;
  };

  ProfileTree(ui::Desktop& desktop, Handlers handlers);

  void Clear();

  void Add(profile::NodeId parent, queries::TreeItem item,
           std::optional<queries::NodeKey> before) override;
  void Remove(queries::NodeKey key) override;
  void SetImage(profile::NodeId node, queries::Image image) override;
  void Select(profile::NodeId node) override;
  bool IsSelected(profile::NodeId node) const override;
  void Click(profile::NodeId node) override;

  /// Also sideways, to the node itself, however deep.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  /// A node is only read: its caption is what there is to copy, and the node what there is to
  /// select.
  ui::EditMenu CurrentMenu() override;

  QSize sizeHint() const override;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  QTreeWidgetItem* ItemOf(queries::NodeKey key) const;
  /// Where the geometry of the tree is up to date.
  void ScrollSidewaysTo(const QTreeWidgetItem& item);
  void ClickItem(const QTreeWidgetItem* item);
  /// The click that a key caused while it was down.
  void ClickAfterKey();

  ui::Desktop& desktop_;
  const Handlers handlers_;
  std::map<queries::NodeKey, QTreeWidgetItem*> items_;
  profile::NodeId clicked_ = profile::kNone;
  bool selecting_ = false;
  bool clicked_by_key_ = false;  ///< And not delivered yet.
};

}  // namespace zol::windows
