/*
 * Puts back or removes the program's settings, its file associations and its app file.
 * RunMaintenance picks one of the two runs, and both are a plain sequence in which a settings call
 * that returns false becomes an Error. That Error ends the run at once: later steps are skipped,
 * and earlier ones stay done. RunMaintenance catches it, so the user gets one message either way.
 */
#include "app/maintenance.h"

#include "core/explain.h"
#include "core/file_types.h"
#include "platform/error.h"

namespace zol::app {
namespace {

void CheckSettings(bool changed) {
  if (!changed) throw Error(Application::SettingsFile(), Reason::SettingsNotChanged);
}

/// All goes back to its default but the window records and the places of lost files.
void ResetSettings(platform::SettingsStore& settings, const Path& program_folder) {
  for (const char* key : {"Options", "RecentFiles", "FindValues", "TOLM"}) {
    CheckSettings(settings.Delete(core::kSettingsKey + '\\' + key));
  }
  std::vector<platform::Setting> records = settings.Read(core::kSettingsKey).values;
  // The type of a value decides: byte records stay, and a value of any other type directly under
  // the key is dropped.
  std::erase_if(records, [](const platform::Setting& setting) {
    return !std::holds_alternative<platform::Bytes>(setting.value);
  });
  CheckSettings(settings.Replace(core::kSettingsKey, records));
  // This has to follow the deletions above. Options read before them would be the old ones, and
  // would be written straight back.
  CheckSettings(core::SaveOptions(settings, core::RestoreOptions(settings, program_folder)));
}

void RepairRegistry(Application& application) {
  core::RewriteAppFile(application.ini.program_folder());
  for (const core::FileType type : core::kFileTypes) {
    core::SetAssociation(type, false, application.settings);
    core::SetAssociation(type, true, application.settings);
  }
  ResetSettings(application.settings, application.ini.program_folder());
}

void DeleteRegistry(Application& application) {
  for (const core::FileType type : core::kFileTypes) {
    core::SetAssociation(type, false, application.settings);
  }
  CheckSettings(application.settings.Delete(core::kSettingsKey));
  core::UnRegisterAppFile();
  application.ini.RemoveUnchanged();
  // The folder of our own goes with the last file in it.
  std::error_code still_used;
  // A folder that still holds something makes this fail; the error code takes that up without an
  // exception, so the run still counts as a success.
  std::filesystem::remove(platform::ConfigurationFolder(), still_used);
}

}  // namespace

bool RunMaintenance(Maintenance maintenance, Application& application) {
  const core::Texts& texts = application.services.texts;
  core::Feedback& feedback = application.services.feedback;
  const bool repair = maintenance == Maintenance::Repair;
  try {
    repair ? RepairRegistry(application) : DeleteRegistry(application);
  } catch (const Error& error) {
    feedback.ShowMessage(
        core::MessageKind::Failure,
        texts.ReadString(Text::MaintenanceFailed, {{"%Reason%", core::Explain(error, texts)}}));
    return false;
  }
  feedback.ShowMessage(core::MessageKind::Information,
                       texts.ReadString(repair ? Text::RegistryRepaired : Text::RegistryDeleted));
  return true;
}

}  // namespace zol::app
