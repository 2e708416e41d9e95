#include "core/texts.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/ini_file.h"
#include "platform/strings.h"

namespace zol::core {
namespace {

// The first key column of the menu table, which keeps a pad and a bar of the same number apart.
constexpr int kPadKind = 2;
constexpr int kBarKind = 3;

std::optional<std::string> Lookup(const std::map<std::string, std::string>& table,
                                  const std::string& key) {
  const auto found = table.find(key);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::string KeyOf(Text id) { return std::to_string(static_cast<int>(id)); }

}  // namespace

Texts Texts::Load(const Path& library) {
  if (!platform::FileExists(library)) {
    throw LanguageError(
        Substitute("(%d) - Knihovna '%s' neexistuje.", {{"%d", "-1"}, {"%s", library.native()}}));
  }
  const auto manifest = platform::IniFile::Load(library);
  std::string failures;
  // Notes a failure and goes on with an empty table, so that one exception names all the tables
  // that cannot be read. A table that the manifest does not name is empty too, but counts as no
  // failure.
  const auto load = [&](const std::string& table, size_t key_columns) {
    const std::string name = manifest.Get("Library", table).value_or("");
    try {
      if (!name.empty()) return ReadTable(library.parent_path() / name, key_columns);
    } catch (const Error& error) {
      failures += manifest.Get("Errors", table).value_or(table) + " " + error.what() + "\r\n";
    }
    return Table();
  };

  Texts texts;
  texts.folder_ = library.parent_path();
  texts.menus_ = load("MenuTable", 3);
  texts.strings_ = load("StringTable", 1);
  texts.captions_ = load("CaptionTable", 2);
  texts.locale_ = manifest.Get("Library", "Locale").value_or("");
  texts.languages_ = load("LanguageTable", 1);
  if (!failures.empty()) throw LanguageError(failures);

  const auto fallback = [&](Text id, const char* built_in) {
    return Lookup(texts.strings_, KeyOf(id)).value_or(built_in);
  };
  texts.no_string_ = fallback(Text::MissingString, "Unknown flying string (UFS) %StringID%");
  texts.no_pad_ = fallback(Text::MissingPad, "Unknown flying pad (UFP) %PadID%,%PropID%");
  texts.no_bar_ = fallback(Text::MissingBar, "Unknown flying bar (UFB) %BarID%,%PropID%");
  return texts;
}

Texts::Table Texts::ReadTable(const Path& file, size_t key_columns) {
  const std::string content = platform::ReadFile(file);
  Table table;
  for (const std::string_view line : platform::SplitLines(content)) {
    if (line.empty() || line.starts_with('#')) continue;
    // Three key columns need four in the line: "2", "5", "0" and "Open" give a key of the first
    // three, tabulators kept, and the text "Open".
    if (platform::Split(line, '\t').size() != key_columns + 1) {
      throw Error(file, Reason::WrongColumnCount, {.name = std::string(line)});
    }
    const size_t key_length = line.rfind('\t');
    // A real line end or tabulator within a text would break the table's own layout, so these
    // words stand for them.
    const std::string text = platform::ReplaceAll(line.substr(key_length + 1), "CRLF", "\r\n");
    // The first line with a key wins: emplace leaves an entry that is already there as it is.
    table.emplace(line.substr(0, key_length), platform::ReplaceAll(text, "TAB", "\t"));
  }
  return table;
}

std::string Texts::ReadString(Text id, Placeholders placeholders) const {
  const auto text = Lookup(strings_, KeyOf(id));
  return text ? Substitute(*text, placeholders)
              : Substitute(no_string_, {{"%StringID%", KeyOf(id)}});
}

std::string Texts::ReadPad(int pad, MenuText property) const {
  return ReadMenu(kPadKind, pad, property, no_pad_, "%PadID%");
}

std::string Texts::ReadBar(int bar, MenuText property) const {
  return ReadMenu(kBarKind, bar, property, no_bar_, "%BarID%");
}

std::string Texts::ReadCaption(const std::string& window, const std::string& control) const {
  auto text = Lookup(captions_, window + '\t' + control);
  if (!text) text = Lookup(captions_, "*\t" + control);
  return text ? *text : Substitute(no_string_, {{"%StringID%", window + '.' + control}});
}

std::string Texts::ReadMenu(int kind, int number, MenuText property, const std::string& fallback,
                            std::string_view number_placeholder) const {
  const std::string number_text = std::to_string(number);
  const std::string property_text = std::to_string(static_cast<int>(property));
  const auto text =
      Lookup(menus_, std::to_string(kind) + '\t' + number_text + '\t' + property_text);
  return text ? *text
              : Substitute(fallback,
                           {{number_placeholder, number_text}, {"%PropID%", property_text}});
}

std::optional<std::string> Texts::MapLanguage(const std::string& section) const {
  return Lookup(languages_, section);
}

}  // namespace zol::core
