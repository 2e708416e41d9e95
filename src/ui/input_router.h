#pragma once

#include <QElapsedTimer>
#include <QObject>

class QKeyEvent;

namespace zol::ui {

class Desktop;
class Window;

/// Sees the input of the whole program before the widgets do. It offers each key to the commands,
/// since a window never learns of a key that one of its controls accepts, and it keeps the user
/// from starting anything in the middle of a long operation.
class InputRouter : public QObject {
 public:
  explicit InputRouter(Desktop& desktop);

  /// For a long operation: paints, runs the timers and notes Esc. Other input is dropped.
  void ProcessEvents();

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  bool HoldBack(const QObject& receiver, QEvent& event);
  /// The document window whose access key `event` may be: Alt and a key, at the control that has
  /// the keys. A document window's own access keys come before those of the menu bar, as a
  /// dialog's do.
  const Window* AccessKeyWindow(const QWidget& receiver, const QKeyEvent& event) const;
  bool RunHotKey(const QWidget& receiver, const QKeyEvent& event);

  Desktop& desktop_;
  bool processing_ = false;
  QElapsedTimer since_input_;
};

}  // namespace zol::ui
