/*
 * Saves a profile as an archive, exports it in other formats and repairs its call tree. Save,
 * SaveAs and Repair settle on a target and meet in SaveTo, which updates the title and the recent
 * files once the write has succeeded. The exports are rows of one table, run by RunExport, and
 * leave title and recent files as they are. Helpers answer with a bool, which ResultOf translates
 * for the action server.
 */
#include "commands/document_commands.h"

#include "core/recent_files.h"
#include "dialogs/file_properties_dialog.h"
#include "profilefiles/index_export.h"
#include "profilefiles/save.h"
#include "profilefiles/write_log.h"
#include "queries/exports.h"
#include "ui/questions.h"
#include "windows/profile_window.h"

namespace zol::commands {
namespace {

using ui::ActionResult;
using ui::Command;
using windows::ProfileWindow;

// A cancelled dialog and a failed write both arrive here as false, so callers of the command
// cannot tell them apart.
ActionResult ResultOf(bool succeeded) {
  return succeeded ? ActionResult::Ok : ActionResult::Failed;
}

/// Proposes the name of the profile's log, with that extension.
std::optional<Path> AskTarget(ProfileWindow& window, Text title, std::string_view extension,
                              std::vector<ui::FileFilter> filters) {
  // For a log "run.log" and the extension "ZOL" the proposal is "run.ZOL". It starts from the log,
  // not from the archive that is open.
  const Path proposal = platform::ChangeExtensionFromFile(window.profile().file_log, extension);
  return ui::AskFileToSave(window.desktop(), {window.Say(title), proposal, std::move(filters)});
}

std::optional<Path> AskArchive(ProfileWindow& window) {
  return AskTarget(
      window, Text::XXLog_PutFile_Cap, "ZOL",
      {{window.Say(Text::XFRX_OPEN_ZOL), "*.zol"}, {window.Say(Text::XFRX_OPEN_ZOLX), "*.zolx"}});
}

bool SaveTo(ProfileWindow& window, const Path& target) {
  // Title and recent files must wait for this result, or they would name a file that was not
  // written.
  if (!profilefiles::Save(window.profile(), target, window.services())) return false;
  window.setWindowTitle(ui::PathToQt(target));
  core::AddRecentFile(window.workspace().recent_files, target,
                      window.services().options.recent_file_count);
  return true;
}

bool Save(ProfileWindow& window) {
  const profile::Profile& profile = window.profile();
  // A profile that has a file and no changes is not written again, which the command reports as
  // Failed.
  if (!profile.file.empty() && !profile.changed) return false;
  // An index export is no archive that could be written over.
  const bool has_archive =
      !profile.file.empty() && profile::KindOfFile(profile.file) != profile::FileKind::Zoi;
  // The path is copied into `target`, so it stays valid even if saving changes the profile's own
  // path.
  const std::optional<Path> target = has_archive ? profile.file : AskArchive(window);
  return target && SaveTo(window, *target);
}

// The flag is touched only once a target is chosen, so a cancelled dialog changes nothing. A
// failed save puts the old value back, so that a later plain Save behaves as before.
bool SaveAs(ProfileWindow& window) {
  const auto target = AskArchive(window);
  if (!target) return false;
  // A new file takes the saving options as they are now.
  const bool was_new = std::exchange(window.profile().new_file, true);
  const bool saved = SaveTo(window, *target);
  if (!saved) window.profile().new_file = was_new;
  return saved;
}

bool Repair(ProfileWindow& window) {
  if (!window.RepairCallTree()) {
    // Where the repair fails, this is the last use of the window; nothing after it may touch the
    // window or its profile.
    window.Release();
    return false;
  }
  const profile::FileKind kind = window.profile().kind;
  // Only a profile from an archive is saved after the repair. For any other kind the repaired tree
  // in memory is the whole result.
  if (kind != profile::FileKind::Zol && kind != profile::FileKind::Zolx) return true;
  const auto target = AskArchive(window);
  return target && SaveTo(window, *target);
}

// One export: `extension` serves both the proposed name and, in lower case, the pattern of the
// dialog, so "ZOI" gives "*.zoi".
struct Export {
  Command command;
  Text title;
  const char* extension;
  Text description;
  bool (*write)(ProfileWindow&, const Path&);
};

template <auto write>
bool WriteProfile(ProfileWindow& window, const Path& target) {
  // The function to call is a template argument, not a capture, so each instance is a plain
  // function that fits the pointer in Export and the constexpr table.
  return write(window.profile(), target, window.services());
}

bool WriteCallStack(ProfileWindow& window, const Path& target) {
  // Needs the window's queries where the other exports need the profile, hence its own adapter.
  return queries::ExportCallStack(window.queries(), target, window.services());
}

constexpr Export kExports[]{
    {Command::ExportIndex, Text::XXLog_Export_PutFile_Cap, "ZOI", Text::XFRX_OPEN_ZOI,
     WriteProfile<profilefiles::Export>},
    {Command::CreateLog, Text::XXLog_PutFile_Cap, "log", Text::XFRX_NEW_LOG,
     WriteProfile<profilefiles::CreateLog>},
    {Command::CreateLogEx, Text::XXLog_PutFile_Cap, "log", Text::XFRX_NEW_LOG,
     WriteProfile<profilefiles::CreateLogEx>},
    {Command::ExportCallStack, Text::XXLog_Export_PutFile_Cap, "xml", Text::XFRX_XXX_XML,
     WriteCallStack},
};

bool RunExport(ProfileWindow& window, const Export& kind) {
  const QString pattern = "*." + QString(kind.extension).toLower();
  const auto target =
      AskTarget(window, kind.title, kind.extension, {{window.Say(kind.description), pattern}});
  return target && kind.write(window, *target);
}

}  // namespace

void AddDocumentCommands(ProfileWindow& window) {
  ui::ActionContainer& actions = window.module().basic;
  actions.Add({Command::Save, [&](auto) { return ResultOf(Save(window)); },
               [&] { return window.profile().changed; }});
  actions.Add({Command::SaveAs, [&](auto) { return ResultOf(SaveAs(window)); }});
  actions.Add(Command::FileProperties,
              [&] { dialogs::FilePropertiesDialog(window.desktop(), window.profile()).Exec(); });
  actions.Add({Command::RepairCallTree, [&](auto) { return ResultOf(Repair(window)); }});
  // The actions keep a reference to their row. That holds because the table has static storage; a
  // local table would leave them dangling.
  for (const Export& kind : kExports) {
    actions.Add({kind.command, [&](auto) { return ResultOf(RunExport(window, kind)); }});
  }
}

}  // namespace zol::commands
