#include "ui/menu_bar_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

namespace zol::ui {

MenuBarKeys::MenuBarKeys(QMenuBar& bar) : bar_(bar) {
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](const QWidget* old) {
    if (old == &bar_) had_keys_ = nullptr;
  });
}

QWidget* MenuBarKeys::control() const {
  QWidget* focus = QApplication::focusWidget();
  return focus == &bar_ && had_keys_ ? had_keys_.data() : focus;
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*watched);
  switch (event->type()) {
    case QEvent::FocusOut:
      return KeepSelection(widget, static_cast<const QFocusEvent&>(*event));
    case QEvent::KeyPress:
      return UseMenuKey(widget, static_cast<const QKeyEvent&>(*event));
    default:
      return false;
  }
}

bool MenuBarKeys::KeepSelection(QWidget& control, const QFocusEvent& event) {
  if (event.reason() != Qt::MenuBarFocusReason || &control == &bar_ ||
      control.window() != bar_.window()) {
    return false;
  }
  had_keys_ = &control;
  // Text controls, and those that hold one, drop their selection when they lose the keys for any
  // reason but a popup or the window's deactivation.
  QFocusEvent kept(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(&control, &kept);
  return true;
}

bool MenuBarKeys::UseMenuKey(QWidget& receiver, const QKeyEvent& event) {
  if (event.key() != Qt::Key_F10 || (event.modifiers() & ~Qt::KeypadModifier) != 0) return false;
  QWidget* window = bar_.window();
  // A key that nobody takes comes by again for each parent.
  const QWidget* focus = QApplication::focusWidget();
  if (&receiver != (focus != nullptr ? focus : window) || receiver.window() != window ||
      QApplication::activePopupWidget() != nullptr || !bar_.isVisible() || !bar_.isEnabled()) {
    return false;
  }
  if (event.isAutoRepeat()) return true;
  // Alt pressed and let go alone, by which the menu bar takes the keys, or gives them back.
  QKeyEvent pressed(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QApplication::sendEvent(window, &pressed);
  QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(window, &released);
  return true;
}

}  // namespace zol::ui
