#pragma once

#include <QSplitter>

namespace zol::ui {

/// A bar between two panes that stand side by side. A shadow of it follows the mouse, and the panes
/// change when it is let go. Neither gets narrower than its minimum width; the right one takes what
/// the window gains.
class Splitter : public QSplitter {
 public:
  Splitter(QWidget* left, QWidget* right);

 protected:
  void childEvent(QChildEvent* event) override;
};

}  // namespace zol::ui
