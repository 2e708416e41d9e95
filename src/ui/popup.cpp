/*
 * Builds context menus from numbered texts and runs the chosen function once the menu has closed.
 * EditMenu fills such a popup with the functions of one control, while EditByKey and EditTarget
 * let keys and other menus reach the same functions.
 */
#include "ui/popup.h"

#include <QKeyEvent>

#include "ui/desktop.h"
#include "ui/qt_text.h"

namespace zol::ui {

QAction* AddBar(QMenu& menu, const Desktop& desktop, int text_id) {
  const core::Texts& texts = desktop.services().texts;
  QAction* bar = menu.addAction(PromptToQt(texts.ReadBar(text_id, core::MenuText::Prompt)));
  bar->setObjectName("bar" + QString::number(text_id));
  bar->setStatusTip(ToQt(texts.ReadBar(text_id, core::MenuText::Message)));
  return bar;
}

Popup::Popup(Desktop& desktop) : desktop_(desktop), menu_(desktop.dialog_parent()) {}

void Popup::AddBar(int text_id, std::function<void()> on_select) {
  QAction* bar = ui::AddBar(menu_, desktop_, text_id);
  bar->setEnabled(on_select != nullptr);
  selections_[bar] = std::move(on_select);
}

void Popup::Activate(QPoint at) {
  // Null when the menu is dismissed. A disabled entry cannot be chosen, so the function found here
  // is not empty.
  if (const QAction* chosen = menu_.exec(at)) selections_.at(chosen)();
}

void EditMenu::Activate(Desktop& desktop, QPoint at) const {
  Popup popup(desktop);
  popup.AddBar(27, cut);
  popup.AddBar(28, copy);
  popup.AddBar(29, paste);
  popup.AddSeparator();
  popup.AddBar(30, select_all);
  popup.AddBar(98, clear);
  // If `zoom` is set but holds an empty function, the entry is shown disabled.
  if (zoom) {
    popup.AddSeparator();
    popup.AddBar(43, *zoom);
  }
  popup.Activate(at);
}

bool EditByKey(const QKeyEvent& event, const std::function<EditMenu()>& menu_of) {
  const bool copies = event.matches(QKeySequence::Copy);
  if (!copies && !event.matches(QKeySequence::SelectAll)) return false;
  const EditMenu menu = menu_of();
  // The key counts as handled even if the menu has no function for it.
  if (const auto& act = copies ? menu.copy : menu.select_all) act();
  return true;
}

EditTarget* EditTarget::Of(QWidget* control) {
  // Stops at the window, which is not itself tested.
  for (; control != nullptr && !control->isWindow(); control = control->parentWidget()) {
    if (auto* target = dynamic_cast<EditTarget*>(control)) return target;
  }
  return nullptr;
}

}  // namespace zol::ui
