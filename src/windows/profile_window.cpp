#include "windows/profile_window.h"

#include "profile/call_tree.h"
#include "ui/questions.h"

namespace zol::windows {

ProfileWindow::ProfileWindow(Workspace& workspace, std::unique_ptr<profile::Profile> profile)
    : Window(workspace.desktop, "XXF000"),
      workspace_(workspace),
      profile_(std::move(profile)),
      queries_(std::make_unique<queries::Queries>(*profile_, services())) {}

ProfileWindow::~ProfileWindow() = default;

bool ProfileWindow::Attempt(const std::function<void()>& work) {
  return core::RunOperation(services(), profile_->name(),
                            services().texts.ReadString(Text::CommandFailed), work);
}

bool ProfileWindow::JumpTo(const queries::JumpTarget&) { return false; }

bool ProfileWindow::RepairCallTree() {
  Q_EMIT CallTreeRebuilding();
  queries_ = std::make_unique<queries::Queries>(*profile_, services());
  return profile::RepairCallTree(*profile_, services());
}

bool ProfileWindow::QueryUnload() {
  if (!profile_->changed) return true;
  const std::string title = windowTitle().toStdString();
  const ui::Answer answer =
      ui::AskYesNoCancel(desktop(), Say(Text::XXF000_msgSaveChanges, {{"%File%", title}}));
  return answer == ui::Answer::No ||
         (answer == ui::Answer::Yes && Run(ui::Command::Save) == ui::ActionResult::Ok);
}

}  // namespace zol::windows
