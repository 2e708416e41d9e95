#include "ui/focus_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace zol::ui {
namespace {

/// Qt counts a widget among its own ancestors.
bool IsWithin(const QWidget* widget, const QWidget& frame) {
  return widget != nullptr && widget != &frame && frame.isAncestorOf(widget);
}

bool TakesKeys(const QWidget& control) {
  return control.isVisible() && control.isEnabled() && control.focusPolicy() != Qt::NoFocus;
}

}  // namespace

FocusKeeper::FocusKeeper(QMdiArea& area) : QObject(&area), area_(area) {
  connect(qApp, &QApplication::focusChanged, this, &FocusKeeper::Moved);
  connect(&area_, &QMdiArea::subWindowActivated, this, &FocusKeeper::Activated);
  area_.window()->installEventFilter(this);
  if (auto* main_window = qobject_cast<QMainWindow*>(area_.window())) {
    QMenuBar* bar = main_window->menuBar();
    connect(bar, &QMenuBar::triggered, this, [this, bar] { EntryChosen(*bar); });
  }
}

void FocusKeeper::EntryChosen(const QMenuBar& bar) {
  // Esc in a menu leaves the keys on the menu bar, and once another access key opens a menu from
  // there, the toolkit leaves them on it after the entry and after the dialog that it opened.
  const QWidget* focus = QApplication::focusWidget();
  if (focus != &bar && focus != nullptr) return;
  left_on_menu_bar_ = true;
  if (QMdiSubWindow* frame = area_.activeSubWindow()) GiveBackLater(*frame);
}

void FocusKeeper::Activated(QMdiSubWindow* frame) {
  if (frame == nullptr) return;
  frame->installEventFilter(this);
  // A click into one of its controls, or the code that brought it forward, chose for it.
  if (IsWithin(QApplication::focusWidget(), *frame)) return;
  GiveBackLater(*frame);
}

bool FocusKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate && watched == area_.window()) {
    // Back from a dialog or from another program: the toolkit is about to choose a control.
    if (QMdiSubWindow* frame = area_.activeSubWindow()) GiveBackLater(*frame);
  } else if (event->type() == QEvent::WindowStateChange && watched != area_.window()) {
    // A frame that is maximised or restored is hidden for a moment, which moves the keys on.
    constexpr Qt::WindowStates kSizes = Qt::WindowMaximized | Qt::WindowMinimized;
    auto& frame = static_cast<QMdiSubWindow&>(*watched);
    const auto& change = static_cast<const QWindowStateChangeEvent&>(*event);
    if (change.isOverride() || ((change.oldState() ^ frame.windowState()) & kSizes) == 0) {
      return QObject::eventFilter(watched, event);
    }
    if (QWidget* focus = QApplication::focusWidget(); IsWithin(focus, frame)) {
      Remember(frame, *focus);
      // Hidden, the control would hand the keys down the window's chain, to a read-only box
      // that the window then takes for its own choice when it is restored. The frame holds them
      // while it is an icon.
      if (frame.windowState() & Qt::WindowMinimized) frame.setFocus(Qt::OtherFocusReason);
    }
    if (&frame == area_.activeSubWindow()) GiveBackLater(frame);
  }
  return QObject::eventFilter(watched, event);
}

void FocusKeeper::Moved(QWidget* old, QWidget* now) {
  // The frame itself takes the keys while it is an icon: they have not left it.
  if (QMdiSubWindow* left = FrameOf(old); left != nullptr && left != FrameOf(now) && left != now) {
    Remember(*left, *old);
  }
  if (pending_ && IsWithin(now, *pending_)) ++moves_in_;
  if (now != nullptr && qobject_cast<QMenuBar*>(now) == nullptr) left_on_menu_bar_ = false;
}

void FocusKeeper::Remember(QMdiSubWindow& frame, QWidget& control) {
  const auto [entry, is_new] = had_keys_.insert_or_assign(&frame, &control);
  if (is_new) {
    connect(&frame, &QObject::destroyed, this, [this](QObject* gone) { had_keys_.erase(gone); });
  }
}

void FocusKeeper::GiveBackLater(QMdiSubWindow& frame) {
  pending_ = &frame;
  moves_in_ = 0;
  QTimer::singleShot(0, this, &FocusKeeper::GiveBack);
}

void FocusKeeper::GiveBack() {
  QMdiSubWindow* frame = std::exchange(pending_, nullptr);
  // The first move is the toolkit's; a later one chose a control on purpose.
  if (frame == nullptr || std::exchange(moves_in_, 0) > 1) return;
  if (frame != area_.activeSubWindow() || frame->isMinimized() ||
      QApplication::activeWindow() != area_.window() || QApplication::activePopupWidget()) {
    return;
  }
  const auto remembered = had_keys_.find(frame);
  if (remembered == had_keys_.end()) return;
  // A control that has gone since, such as a caret that was put away, hands on to its holder.
  QWidget* control = remembered->second;
  while (control != nullptr && control != frame && !TakesKeys(*control)) {
    control = control->parentWidget();
  }
  if (control == nullptr || control == frame) return;
  const QWidget* focus = QApplication::focusWidget();
  const bool on_menu_bar = left_on_menu_bar_ && qobject_cast<const QMenuBar*>(focus) != nullptr;
  if (focus != nullptr && focus != frame && !IsWithin(focus, *frame) && !on_menu_bar) return;
  // The box that the toolkit chose meanwhile selected its text as it came in, and keeps that
  // selection when it loses the keys to an activation.
  if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && box != control) {
    box->deselect();
  }
  control->setFocus(Qt::ActiveWindowFocusReason);
}

QMdiSubWindow* FocusKeeper::FrameOf(const QWidget* widget) const {
  for (const QWidget* at = widget; at != nullptr && !at->isWindow(); at = at->parentWidget()) {
    auto* frame = qobject_cast<QMdiSubWindow*>(at->parentWidget());
    if (frame != nullptr && frame->mdiArea() == &area_) return frame;
  }
  return nullptr;
}

}  // namespace zol::ui
