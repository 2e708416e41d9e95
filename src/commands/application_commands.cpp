/*
 * Connects New, Open, Save all and Help to the desktop's action server and turns a chosen file
 * into a profile window. A log is imported and an archive or index is opened, and both paths end
 * in ShowProfile, which equips the window with its own commands before the workspace gets it. A
 * file that comes from outside goes through OpenByExtension, which runs the same two commands, so
 * AddApplicationCommands has to come first. The folders last used and the recent files are shared
 * through the services and the workspace.
 */
#include "commands/application_commands.h"

#include "commands/document_commands.h"
#include "commands/graph_commands.h"
#include "commands/line_commands.h"
#include "commands/list_commands.h"
#include "commands/navigation_commands.h"
#include "core/explain.h"
#include "core/recent_files.h"
#include "import/read_log.h"
#include "profilefiles/open.h"
#include "ui/questions.h"
#include "windows/profile_window.h"

namespace zol::commands {
namespace {

using ui::ActionResult;
using ui::Command;
using windows::ProfileWindow;
using windows::Workspace;

// Takes over the profile and passes it on to the window. The window gets all its commands before
// documents.Add, so it is complete when the workspace first sees it; nothing here deletes it.
void ShowProfile(Workspace& workspace, std::unique_ptr<profile::Profile> profile,
                 const QString& title) {
  auto* window = new ProfileWindow(workspace, std::move(profile));
  window->setWindowTitle(title);
  AddDocumentCommands(*window);
  AddGraphCommands(*window);
  AddLineCommands(*window);
  AddListCommands(*window);
  AddNavigationCommands(*window);
  workspace.documents.Add(window);
}

std::optional<Path> AskLog(ui::Desktop& desktop) {
  return ui::AskFileToOpen(desktop, {desktop.Say(Text::XXLog_OpenLog_Cap),
                                     desktop.services().options.def_path_new,
                                     {{desktop.Say(Text::XFRX_NEW_ALL), "*.txt *.log"},
                                      {desktop.Say(Text::XFRX_NEW_LOG), "*.log"},
                                      {desktop.Say(Text::XFRX_NEW_TXT), "*.txt"}}});
}

std::optional<Path> AskProfile(ui::Desktop& desktop) {
  // A reference into the options, so the assignment below changes the folder that the next dialog
  // starts in. A cancelled dialog leaves it alone.
  Path& folder = desktop.services().options.def_path_open;
  auto file = ui::AskFileToOpen(desktop, {desktop.Say(Text::XXLog_GetFile_Cap),
                                          folder,
                                          {{desktop.Say(Text::XFRX_OPEN_ALL), "*.zol *.zolx *.zoi"},
                                           {desktop.Say(Text::XFRX_OPEN_ZOL), "*.zol"},
                                           {desktop.Say(Text::XFRX_OPEN_ZOLX), "*.zolx"},
                                           {desktop.Say(Text::XFRX_OPEN_ZOI), "*.zoi"}}});
  if (file) folder = platform::FolderOf(*file);
  return file;
}

ActionResult NewProfile(Workspace& workspace, const Path& given) {
  ui::Desktop& desktop = workspace.desktop;
  // An empty path means that the user is asked; a given one is made absolute, so that it no longer
  // depends on the working directory.
  const std::optional<Path> log = given.empty() ? AskLog(desktop) : absolute(given);
  if (!log) return ActionResult::Failed;
  // Set before the log is read, so the folder is remembered even where the import fails. It also
  // follows a path that was given, while the folder for Open follows only its dialog.
  desktop.services().options.def_path_new = platform::FolderOf(*log);
  auto profile = import::ReadLog(*log, desktop.services());
  if (!profile) return ActionResult::Failed;

  profile->new_file = true;
  // Taken only after the import succeeded, so a log that cannot be read uses up no number in the
  // window titles.
  const int number = workspace.documents.new_id();
  ShowProfile(workspace, std::move(profile),
              desktop.Say(Text::XXF000_BasicCaption) + QString::number(number));
  return ActionResult::Ok;
}

ActionResult OpenProfile(Workspace& workspace, const Path& given) {
  core::Services& services = workspace.desktop.services();
  const std::optional<Path> file = given.empty() ? AskProfile(workspace.desktop) : absolute(given);
  auto profile = file ? profilefiles::Open(*file, services) : nullptr;
  if (!profile) return ActionResult::Failed;

  // Only a file that did open gets into the list. The early return above also covers a cancelled
  // dialog, so `*file` holds a value here.
  core::AddRecentFile(workspace.recent_files, *file, services.options.recent_file_count);
  ShowProfile(workspace, std::move(profile), ui::PathToQt(*file));
  return ActionResult::Ok;
}

void SaveAll(Workspace& workspace) {
  // Each window runs its own Save command, and the results are not looked at: a save that fails or
  // is cancelled does not keep the next window from its turn.
  for (ProfileWindow* window : workspace.documents.All<ProfileWindow>()) window->Run(Command::Save);
}

}  // namespace

void AddApplicationCommands(Workspace& workspace) {
  ui::Desktop& desktop = workspace.desktop;
  ui::ActionServer& server = desktop.actions();
  ui::ActionContainer& actions = server.system().basic;
  // The rules and actions below keep references to the workspace, the desktop and the server, all
  // of which must outlive the registered actions.
  const auto can_open = [&] { return !desktop.previewing() && !server.modal(); };

  actions.Add({Command::New,
               [&](const ui::Invocation& call) { return NewProfile(workspace, call.file); },
               can_open});
  actions.Add({Command::Open,
               [&](const ui::Invocation& call) { return OpenProfile(workspace, call.file); },
               can_open});
  actions.Add(
      Command::SaveAll, [&] { SaveAll(workspace); },
      [&] {
        // Windows are counted whatever their kind, so one profile with its search window already
        // makes two.
        return workspace.documents.windows().size() >= 2 && server.active() != nullptr &&
               !server.modal();
      });
  actions.Add(
      Command::Help, [&] { Q_EMIT desktop.HelpWanted(0); }, [&] { return !desktop.previewing(); });
  server.SetFlags();
}

void OpenByExtension(Workspace& workspace, const Path& file) {
  core::Services& services = workspace.desktop.services();
  std::error_code ignored;
  // The overload with an error code does not throw: a path that cannot be examined counts as no
  // folder and goes on to the test of its kind.
  if (is_directory(file, ignored)) {
    return services.feedback.ShowMessage(
        core::MessageKind::Failure, core::Explain(Error(file, Reason::NotAFile), services.texts));
  }
  const auto kind = profile::KindOfFile(file);
  if (!kind) return;
  // The file reaches NewProfile or OpenProfile as `call.file`, so neither of them opens a dialog.
  const Command command = kind == profile::FileKind::Log ? Command::New : Command::Open;
  workspace.desktop.actions().Run(nullptr, command, file);
}

}  // namespace zol::commands
