#pragma once

#include <QElapsedTimer>
#include <QObject>

class QKeyEvent;

namespace zol::ui {

class Desktop;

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
  bool HasAccessKey(const QWidget& receiver, const QKeyEvent& event) const;
  bool RunHotKey(const QWidget& receiver, const QKeyEvent& event);

  Desktop& desktop_;
  bool processing_ = false;
  QElapsedTimer since_input_;
};

}  // namespace zol::ui
