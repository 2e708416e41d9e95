#pragma once

#include <QTreeWidget>
#include <functional>
#include <map>

#include "queries/tree_view.h"

namespace zol::ui {
class Desktop;
}

namespace zol::windows {

/// Shows what a `queries::TreeFiller` gives it, which is only what the user has opened.
class ProfileTree : public QTreeWidget, public queries::TreeView {
 public:
  struct Handlers {
    std::function<void(queries::NodeKey)> expand;  ///< The user wants more children.
    std::function<void(profile::NodeId)> click;    ///< By the mouse, a key or a jump.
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

  QSize sizeHint() const override;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  QTreeWidgetItem* ItemOf(queries::NodeKey key) const;
  void ClickItem(const QTreeWidgetItem* item);

  ui::Desktop& desktop_;
  const Handlers handlers_;
  std::map<queries::NodeKey, QTreeWidgetItem*> items_;
  profile::NodeId clicked_ = profile::kNone;
  bool selecting_ = false;
};

}  // namespace zol::windows
