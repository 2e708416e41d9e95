/*
 * Passes status tips from other windows and from focused controls to the main window, by a filter
 * on the application that consumes no event.
 */
#include "ui/status_texts.h"

#include <QApplication>
#include <QStatusTipEvent>
#include <QWidget>

namespace zol::ui {

StatusTexts::StatusTexts(QWidget& main_window) : QObject(&main_window), main_window_(main_window) {
  qApp->installEventFilter(this);
}

bool StatusTexts::eventFilter(QObject* receiver, QEvent* event) {
  // The application's filter also sees objects that are no widgets, for which the cast below would
  // be wrong.
  if (!receiver->isWidgetType()) return false;
  const auto& widget = static_cast<const QWidget&>(*receiver);
  switch (event->type()) {
    case QEvent::StatusTip:
      // A status text climbs the parents of the control up to its window, and stops there.
      if (widget.isWindow() && &widget != &main_window_) {
        Show(static_cast<QStatusTipEvent*>(event)->tip());
      }
      break;
    case QEvent::FocusIn:
      if (!widget.statusTip().isEmpty()) Show(widget.statusTip());
      break;
    case QEvent::FocusOut:
      if (!widget.statusTip().isEmpty()) Show({});
      break;
    default:
      break;
  }
  return false;
}

void StatusTexts::Show(const QString& text) {
  QStatusTipEvent tip(text);
  // This event meets the filter too, which passes over the main window, so it does not loop.
  QApplication::sendEvent(&main_window_, &tip);
}

}  // namespace zol::ui
