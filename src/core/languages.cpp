#include "core/languages.h"

#include <algorithm>

#include "platform/environment.h"
#include "platform/strings.h"

namespace zol::core {
namespace {

std::string Capitalised(std::string_view name) {
  const size_t first = std::min<size_t>(1, name.size());
  return platform::ToUpper(name.substr(0, first)) + platform::ToLower(name.substr(first));
}

Path Locate(const UserIni& ini, const std::string& value) {
  const Path path = ini.ResolvePath(value);
  return platform::FindFile(path, ini.program_folder()).value_or(path);
}

std::optional<Language> ReadLanguage(const UserIni& ini, const std::string& section) {
  const auto collate = ini.values().Get(section, "Collate");
  const auto library = ini.values().Get(section, "Library");
  if (!collate || !library) return std::nullopt;
  const auto help = ini.values().Get(section, "Help");
  return Language{.section = section,
                  .collate = *collate,
                  .caption = ini.values().Get(section, "Caption").value_or(Capitalised(section)),
                  .library = Locate(ini, *library),
                  .help = help ? Locate(ini, *help) : Path()};
}

}  // namespace

std::vector<Language> RestoreLanguages(UserIni& ini) {
  std::vector<Language> languages;
  for (const std::string& section : ini.NumberedValues("LANGUAGE", "Language")) {
    if (auto language = ReadLanguage(ini, section)) languages.push_back(std::move(*language));
  }
  if (languages.empty()) {
    const std::string english(kDefaultLanguage);
    ini.Write("LANGUAGE", {{"Language2", english}});
    ini.Write(english, {{"Collate", english},
                        {"Caption", "English"},
                        {"Library", R"(Lang\English\ZOL.app)"},
                        {"Help", R"(Lang\English\help\index.html)"}});
    languages.push_back(ReadLanguage(ini, english).value());
  }
  return languages;
}

const Language& ChooseLanguage(const std::vector<Language>& languages, const std::string& wanted) {
  for (const std::string_view section : {std::string_view(wanted), kDefaultLanguage}) {
    const auto found = std::ranges::find(languages, section, &Language::section);
    if (found != languages.end()) return *found;
  }
  throw LanguageError("The section LANGUAGE of ZOL0130.INI lists neither " + wanted +
                      " nor the default language " + std::string(kDefaultLanguage) + ".");
}

}  // namespace zol::core
