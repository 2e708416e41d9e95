#include "app/batch.h"

#include "import/read_log.h"
#include "profile/call_tree.h"
#include "profilefiles/write_log.h"

namespace zol::app {
namespace {

using profile::FileKind;

/// What is wrong with the command line, if anything.
std::optional<std::string> Objection(const CommandLine& command_line, const core::Texts& texts) {
  const std::string usage = texts.ReadString(Text::Usage, {{"%Actions%", ListOfActions()}});
  const auto about_action = [&](Text text) {
    return texts.ReadString(text, {{"%Action%", command_line.action_text}}) + "\r\n" + usage;
  };
  const auto about_file = [&](Text text, const Path& file) {
    return texts.ReadString(text, {{"%File%", file.native()}});
  };
  const auto unsupported = [&](const std::string& what) {
    return texts.ReadString(Text::NotInThisVersion, {{"%What%", what}});
  };

  if (!command_line.action) return usage;
  const Action action = *command_line.action;
  if (action == Action::Unknown) return about_action(Text::UnknownAction);
  if (action != Action::RepairCallStack && command_line.output.empty()) {
    return about_action(Text::OutputNameMissing);
  }
  if (command_line.has_surplus) return usage;
  const std::optional<FileKind> input = KindOfFile(command_line.file);
  if (!input) return about_file(Text::UnknownInputKind, command_line.file);
  if (action == Action::Save &&
      KindOfFile(command_line.output).value_or(FileKind::Log) == FileKind::Log) {
    return about_file(Text::UnknownSaveKind, command_line.output);
  }

  if (input != FileKind::Log) return unsupported(command_line.file.extension());
  if (action != Action::CreateLog && action != Action::RepairCallStack) {
    return unsupported(command_line.action_text);
  }
  return std::nullopt;
}

}  // namespace

bool RunBatch(const CommandLine& command_line, core::Services& services) {
  if (const auto objection = Objection(command_line, services.texts)) {
    services.feedback.ShowMessage(core::MessageKind::Failure, *objection);
    return false;
  }
  services.options.file_source = core::FileSource::Skip;
  const auto profile = import::ReadLog(command_line.file, services);
  if (!profile) return false;
  profile->files.SetSave(profile::TableId::SourceTree, services.options.save_source_tree);
  profile->files.SetSave(profile::TableId::CallTree, services.options.save_call_tree);

  if (command_line.action == Action::CreateLog) {
    return profilefiles::CreateLog(*profile, command_line.output, services);
  }
  return profile::RepairCallTree(*profile, services);
}

}  // namespace zol::app
