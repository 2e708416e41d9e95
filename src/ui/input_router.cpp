#include "ui/input_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

#include "ui/access_keys.h"
#include "ui/dialog.h"
#include "ui/window.h"

namespace zol::ui {
namespace {

constexpr int kGraceMilliseconds = 120;

QKeyCombination Alt(const QKeyEvent& event) {
  return QKeyCombination(Qt::AltModifier, Qt::Key(event.key()));
}

/// Enter on a focused button, with a text or a picture, presses it, as Space does. The toolkit
/// does so only in a dialog, and the document windows are none.
bool PressButton(QWidget& receiver, const QKeyEvent& event, const QWidget& main_window) {
  QAbstractButton* button = qobject_cast<QPushButton*>(&receiver);
  if (button == nullptr) button = qobject_cast<QToolButton*>(&receiver);
  const bool is_enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  if (button == nullptr || !is_enter || (event.modifiers() & ~Qt::KeypadModifier) != 0 ||
      &receiver != QApplication::focusWidget() || receiver.window() != &main_window) {
    return false;
  }
  if (!event.isAutoRepeat()) button->click();
  return true;
}

}  // namespace

InputRouter::InputRouter(Desktop& desktop) : desktop_(desktop) {
  since_input_.start();
  qApp->installEventFilter(this);
}

void InputRouter::ProcessEvents() {
  // Most operations are over by then, and what was typed ahead of them is not lost.
  if (!since_input_.hasExpired(kGraceMilliseconds)) return;
  const QScopedValueRollback processing(processing_, true);
  QApplication::processEvents();
}

bool InputRouter::eventFilter(QObject* receiver, QEvent* event) {
  if (processing_) return HoldBack(*receiver, *event);
  if (event->isInputEvent()) since_input_.start();
  if (!receiver->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*receiver);
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Kept from the menu bar, to come back as a key.
      const auto& key = static_cast<QKeyEvent&>(*event);
      const Window* window = AccessKeyWindow(widget, key);
      const bool is_ours = window != nullptr && HasAccessKey(*window, Alt(key));
      if (is_ours) event->accept();
      return is_ours;
    }
    case QEvent::KeyPress: {
      auto& key = static_cast<QKeyEvent&>(*event);
      const Window* window = AccessKeyWindow(widget, key);
      return (window != nullptr && UseAccessKey(*window, Alt(key))) ||
             PressButton(widget, key, *desktop_.area().window()) || RunHotKey(widget, key);
    }
    default:
      return false;
  }
}

const Window* InputRouter::AccessKeyWindow(const QWidget& receiver, const QKeyEvent& event) const {
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return nullptr;
  if (&receiver != QApplication::focusWidget() || receiver.window() != desktop_.area().window()) {
    return nullptr;
  }
  return Window::Of(&receiver);
}

bool InputRouter::HoldBack(const QObject& receiver, QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape) {
        desktop_.services().operations.RequestCancel();
      }
      return true;
    case QEvent::Close:
      // The main window puts its own closing off; a dialog that runs the operation must stay.
      if (!receiver.isWidgetType() || !static_cast<const QWidget&>(receiver).isModal()) break;
      event.ignore();
      return true;
    case QEvent::ShortcutOverride:
      event.accept();  // So the key stays a key, and Esc arrives.
      return true;
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      return true;
    default:
      break;  // Releases pass, or what was pressed to start the operation would stay pressed.
  }
  return false;
}

bool InputRouter::RunHotKey(const QWidget& receiver, const QKeyEvent& event) {
  if (QApplication::activePopupWidget() != nullptr) return false;
  // A key that nobody accepts comes by again for each parent.
  const QWidget* top = receiver.window();
  if (&receiver != (top->focusWidget() ? top->focusWidget() : top)) return false;
  // Message boxes, file dialogs and the help have no commands.
  const bool is_ours = desktop_.actions().modal()
                           ? top->findChild<Dialog*>({}, Qt::FindDirectChildrenOnly) != nullptr
                           : top == desktop_.area().window();
  if (!is_ours) return false;

  const auto key = event.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(event.key());
  const QKeyCombination combination(event.modifiers() & ~Qt::KeypadModifier, key);
  return desktop_.actions().RunOfKey(combination) != ActionResult::Denied;
}

}  // namespace zol::ui
