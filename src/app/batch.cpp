/*
 * Runs one action on one file without a window. The command line is checked first, then the file
 * is loaded into a profile, and the action decides which function receives it. A refusal is
 * reported through the feedback of the services, and the result becomes the success or failure of
 * the run.
 */
#include "app/batch.h"

#include "import/read_log.h"
#include "profile/call_tree.h"
#include "profilefiles/index_export.h"
#include "profilefiles/open.h"
#include "profilefiles/save.h"
#include "profilefiles/write_log.h"
#include "queries/exports.h"

namespace zol::app {
namespace {

using profile::FileKind;
using profile::KindOfFile;

/// What is wrong with the command line, if anything.
std::optional<std::string> Objection(const CommandLine& command_line, const core::Texts& texts) {
  const std::string usage = texts.ReadString(Text::Usage, {{"%Actions%", ListOfActions()}});
  const auto about_action = [&](Text text) {
    return texts.ReadString(text, {{"%Action%", command_line.action_text}}) + "\r\n" + usage;
  };
  const auto about_file = [&](Text text, const Path& file) {
    return texts.ReadString(text, {{"%File%", file.native()}});
  };

  // Also reached when windows were wanted but could not be shown, as the console run then comes
  // here without an action. The test must precede the dereference below.
  if (!command_line.action) return usage;
  const Action action = *command_line.action;
  if (action == Action::Unknown) return about_action(Text::UnknownAction);
  // Repairing works on the loaded profile and is given no output, so it is the one action that may
  // lack a name.
  if (action != Action::RepairCallStack && command_line.output.empty()) {
    return about_action(Text::OutputNameMissing);
  }
  if (command_line.has_surplus) return usage;
  if (!KindOfFile(command_line.file)) return about_file(Text::UnknownInputKind, command_line.file);
  // An output of unknown kind is treated as a log here, so one test refuses both for Save.
  if (action == Action::Save &&
      KindOfFile(command_line.output).value_or(FileKind::Log) == FileKind::Log) {
    return about_file(Text::UnknownSaveKind, command_line.output);
  }
  return std::nullopt;
}

// Gives null when nothing was loaded. Reading a log changes `file_source` in the shared options,
// and the change outlasts this call. The two save flags are set for a profile read from a log, not
// for one that was opened.
std::unique_ptr<profile::Profile> Load(const Path& file, core::Services& services) {
  if (KindOfFile(file) != FileKind::Log) return profilefiles::Open(file, services);
  services.options.file_source = core::FileSource::Skip;
  auto profile = import::ReadLog(file, services);
  if (profile) {
    profile->files.SetSave(profile::TableId::SourceTree, services.options.save_source_tree);
    profile->files.SetSave(profile::TableId::CallTree, services.options.save_call_tree);
  }
  return profile;
}

}  // namespace

bool RunBatch(const CommandLine& command_line, core::Services& services) {
  // Past this check the action has a value other than Unknown, which the dereference in the switch
  // relies on.
  if (const auto objection = Objection(command_line, services.texts)) {
    services.feedback.ShowMessage(core::MessageKind::Failure, *objection);
    return false;
  }
  const auto profile = Load(command_line.file, services);
  if (!profile) return false;

  const Path& output = command_line.output;
  switch (*command_line.action) {
    case Action::Save:
      return KindOfFile(output) == FileKind::Zoi ? profilefiles::Export(*profile, output, services)
                                                 : profilefiles::Save(*profile, output, services);
    case Action::CreateLog:
      return profilefiles::CreateLog(*profile, output, services);
    case Action::RepairCallStack:
      return profile::RepairCallTree(*profile, services);
    case Action::CreateLogEx:
      return profilefiles::CreateLogEx(*profile, output, services);
    case Action::ExportCallStack: {
      queries::Queries queries(*profile, services);
      return queries::ExportCallStack(queries, output, services);
    }
    case Action::Unknown:
      break;
  }
  return false;
}

}  // namespace zol::app
