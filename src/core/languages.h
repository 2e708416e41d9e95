#pragma once

#include <string>
#include <vector>

#include "core/texts.h"
#include "core/user_ini.h"

namespace zol::core {

inline constexpr std::string_view kDefaultLanguage = "ENGLISH";

struct Language {
  std::string section;  ///< Its name in the INI file and in the options.
  std::string collate;
  std::string caption;
  Path library;
  Path help;  ///< Empty when the language has none.
};

/// The languages that the INI file lists. When it lists none, English is entered there.
std::vector<Language> RestoreLanguages(UserIni& ini);

/// The language with the section `wanted`, or else English. Throws `LanguageError`.
const Language& ChooseLanguage(const std::vector<Language>& languages, const std::string& wanted);

}  // namespace zol::core
