/*
 * Sets two panes side by side, with a bar whose shadow gets its colour as Qt polishes it.
 */
#include "ui/splitter.h"

#include <QChildEvent>
#include <QRubberBand>

namespace zol::ui {

Splitter::Splitter(QWidget* left, QWidget* right) {
  setOpaqueResize(false);
  setChildrenCollapsible(false);
  addWidget(left);
  addWidget(right);
  setStretchFactor(1, 1);
}

void Splitter::childEvent(QChildEvent* event) {
  // On the earlier added event the child may still be under construction, and the cast would fail.
  if (auto* shadow = event->polished() ? qobject_cast<QRubberBand*>(event->child()) : nullptr) {
    QPalette colors;
    colors.setColor(QPalette::Highlight, {80, 158, 158});
    shadow->setPalette(colors);
  }
  QSplitter::childEvent(event);
}

}  // namespace zol::ui
