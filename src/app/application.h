#pragma once

#include <vector>

#include "core/languages.h"
#include "core/services.h"
#include "core/user_ini.h"
#include "platform/environment.h"
#include "platform/settings_store.h"

namespace zol::app {

/// All that lives as long as the program, whether it shows windows or not.
struct Application {
  /// Reads the settings and the language, and deletes what a run that died left behind. Throws when
  /// the program cannot start; `what()` is then the message for the user.
  explicit Application(core::Feedback& feedback,
                       const Path& program_folder = platform::ProgramFolder());

  static Path SettingsFile();

  /// The first line of the output log.
  static std::string VersionText();

  platform::SettingsStore settings;
  core::UserIni ini;
  std::vector<core::Language> languages;
  core::Services services;
  core::Language language;  ///< The one in use.
};

}  // namespace zol::app
