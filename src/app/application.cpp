/*
 * Builds the state that both kinds of run share. Settings and ini come first, languages and
 * options are read from them, and the texts come last because they depend on the language chosen.
 */
#include "app/application.h"

#include "platform/strings.h"

namespace zol::app {

// Members are initialised in the order in which the struct declares them, so `services` must stay
// behind `settings` and `ini`, which its arguments use.
Application::Application(core::Feedback& feedback, const Path& program_folder)
    : settings(SettingsFile()),
      ini(program_folder, platform::ConfigurationFolder()),
      languages(core::RestoreLanguages(ini)),
      services({}, core::RestoreOptions(settings, ini.program_folder()),
               platform::CodePage::FromEnvironment(), platform::PrivateTemporaryFolder(),
               feedback) {
  services.pack_utilities = core::RestorePackUtils(ini);
  services.working_files.DeleteFiles();
  language = core::ChooseLanguage(languages, services.options.language);
  services.texts = core::Texts::Load(language.library);
}

Path Application::SettingsFile() { return platform::ConfigurationFolder() / "settings.ini"; }

std::string Application::VersionText() {
  // Pointers of 8 bytes give "64 bit".
  return "Quorvel " ZOL_VERSION ", run time " + platform::FormatFixed(core::kRunTimeVersion, 2) +
         ", Platform: " + std::to_string(sizeof(void*) * 8) + " bit";
}

}  // namespace zol::app
