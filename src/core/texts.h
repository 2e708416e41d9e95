#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text_ids.h"
#include "platform/path.h"
#include "platform/strings.h"

namespace zol::core {

using platform::Placeholder;
using platform::Placeholders;
using platform::Substitute;

/// The program cannot speak to the user; `what()` says why, in words that need no library.
class LanguageError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class MenuText { Prompt = 0, Message = 1 };

/// The texts of one language library, in UTF-8.
///
/// A library is an INI file that names its tables. Each line of a table holds a key of one or more
/// columns and then the text, all separated by tabulators; a line that begins with "#" is a note.
/// A text that is missing never fails: what stands in for it names its number.
class Texts {
 public:
  /// No library: every text is empty.
  Texts() = default;
  /// Throws `LanguageError`.
  static Texts Load(const Path& library);

  std::string ReadString(Text id, Placeholders placeholders = {}) const;
  std::string ReadPad(int pad, MenuText property) const;
  std::string ReadBar(int bar, MenuText property) const;
  /// Of a control in the window with that code; "Caption" is the window's title. What the window
  /// lacks is looked for under "*".
  std::string ReadCaption(const std::string& window, const std::string& control) const;

  /// Such as "cs".
  const std::string& locale() const { return locale_; }
  /// Where the library lies, with the layers of its report layouts.
  const Path& folder() const { return folder_; }

  /// The name, in this library's language, of the language with that section in the INI file.
  std::optional<std::string> MapLanguage(const std::string& section) const;

 private:
  using Table = std::map<std::string, std::string>;

  static Table ReadTable(const Path& file, size_t key_columns);
  std::string ReadMenu(int kind, int number, MenuText property, const std::string& fallback,
                       std::string_view number_placeholder) const;

  Table strings_;
  Table menus_;
  Table captions_;
  Table languages_;
  std::string locale_;
  Path folder_;
  std::string no_string_;
  std::string no_pad_;
  std::string no_bar_;
};

}  // namespace zol::core
