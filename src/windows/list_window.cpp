/*
 * Gives its windows a title that follows the profile window's, jumps into that window, and buttons
 * that check their command at each click.
 */
#include "windows/list_window.h"

#include <QToolButton>

namespace zol::windows {

ListWindow::ListWindow(ProfileWindow& owner, std::string code)
    : AuxiliaryWindow(owner, std::move(code)) {
  // The profile's name changes when it is saved under another.
  const auto follow_owner = [this, caption = windowTitle(), &owner] {
    // The caption is the title from before the first call, so a new name replaces the old one in
    // the brackets instead of being added after it.
    setWindowTitle(caption + " (" + owner.windowTitle() + ")");
  };
  follow_owner();
  connect(&owner, &QWidget::windowTitleChanged, this, follow_owner);
  ui::SetHelpContext(this, 1070);
}

Qt::WindowFlags ListWindow::frame_flags() const {
  return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

void ListWindow::JumpTo(queries::HitKey key) {
  std::optional<queries::JumpTarget> target;
  // Only the lookup runs inside Attempt; unless it assigns a place, the target stays empty and the
  // profile window is not moved.
  owner().Attempt([&] { target = TargetOf(owner().profile(), key); });
  if (target) owner().JumpTo(*target);
}

QAbstractButton* ListWindow::NewPictureButton(const char* name, const std::string& picture) {
  auto* button = New<QToolButton>(name);
  button->setIcon(desktop().Picture(picture));
  return button;
}

QAbstractButton* ListWindow::NewCommandButton(const char* name, const std::string& picture,
                                              Text tip, ui::Command command) {
  QAbstractButton* button = NewPictureButton(name, picture);
  button->setToolTip(ui::PlainToolTip(Say(tip)));
  button->setStatusTip(Say(tip));
  // Asked at the click, because the button itself is not disabled here while its command is not
  // offered.
  connect(button, &QAbstractButton::clicked, this, [this, command] {
    if (desktop().actions().GetFlag(&module(), command)) Run(command);
  });
  return button;
}

QString ShortToolTip(const QString& text) {
  constexpr int kMost = 127;
  // 128 characters become 124 and the three dots, 127 in all; a text of 127 stays whole.
  return ui::PlainToolTip(text.size() > kMost ? text.left(kMost - 3) + "..." : text);
}

}  // namespace zol::windows
