/*
 * Keeps a tree of keys with typed values in one INI file. A key is a section named by its whole
 * path, with backslashes between the levels, and names and texts are escaped so that they pass
 * through the INI syntax. Reading loads the file afresh on each call and takes no lock; Write,
 * Replace and Delete all hand their edit to Change, which locks, loads, edits and stores, and
 * keeps the first failure.
 */
#include "platform/settings_store.h"

#include <QByteArray>
#include <algorithm>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace zol::platform {
namespace {

constexpr std::string_view kHexPrefix = "hex:";

/// Percent-encodes control characters, "%" and whatever `also` holds.
std::string Escape(std::string_view text, std::string_view also = "") {
  std::string result;
  for (const char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text
    // would be escaped as if it were control characters.
    if (static_cast<unsigned char>(c) < ' ' || c == '%' || Contains(also, {&c, 1})) {
      result += "%" + QByteArray(1, c).toHex().toStdString();
    } else {
      result += c;
    }
  }
  return result;
}

std::string EscapeName(std::string_view name) { return Escape(name, " []=;#"); }

std::string Unescape(const std::string& text) {
  return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

// Gives each type a form that ReadValue can tell apart: the number 42 is 42, the text 42 is "42"
// in quotes, and the bytes 1 and 255 are hex:01ff. The quotes also protect blanks at the ends of a
// text, which the INI file would drop.
struct ValueWriter {
  std::string operator()(std::int32_t number) const { return std::to_string(number); }
  std::string operator()(const std::string& text) const { return '"' + Escape(text) + '"'; }
  std::string operator()(const Bytes& bytes) const {
    return std::string(kHexPrefix) +
           QByteArray(bytes.data(), std::ssize(bytes)).toHex().toStdString();
  }
};

decltype(Setting::value) ReadValue(const std::string& text) {
  // A lone quote both starts and ends the text, so the length is checked before 2 is taken from
  // it. Inner quotes need no escape, since just the outer pair is removed.
  if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"')) {
    return Unescape(text.substr(1, text.size() - 2));
  }
  if (text.starts_with(kHexPrefix)) {
    const QByteArray bytes = QByteArray::fromHex(text.c_str() + kHexPrefix.size());
    return Bytes(bytes.begin(), bytes.end());
  }
  if (const auto number = ParseNumber<std::int32_t>(text)) return *number;
  return text;
}

void SetValues(IniFile& ini, std::string_view key, const std::vector<Setting>& values) {
  for (const Setting& setting : values) {
    ini.Set(EscapeName(key), EscapeName(setting.name), std::visit(ValueWriter{}, setting.value));
  }
}

}  // namespace

const Setting* SettingsKey::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(
      values, [&](const Setting& setting) { return EqualsIgnoringCase(setting.name, name); });
  return found == values.end() ? nullptr : &*found;
}

SettingsKey SettingsStore::Read(std::string_view key) const {
  SettingsKey result;
  for (const IniFile::Entry& entry : LoadOrEmpty().Section(EscapeName(key))) {
    result.values.push_back({Unescape(entry.key), ReadValue(entry.value)});
  }
  return result;
}

std::vector<std::string> SettingsStore::Subkeys(std::string_view key) const {
  const std::string prefix = EscapeName(key) + '\\';
  std::vector<std::string> names;
  for (const std::string& section : LoadOrEmpty().Sections()) {
    if (!StartsWithIgnoringCase(section, prefix)) continue;
    const size_t end = section.find('\\', prefix.size());
    // For the key "App", the section "App\Views\Main" is cut at the second backslash to
    // "App\Views" and then gives "Views". A level is thus listed even if it has no section of its
    // own.
    const std::string name = Unescape(section.substr(0, end).substr(prefix.size()));
    const auto is_name = [&](const std::string& known) { return EqualsIgnoringCase(known, name); };
    if (std::ranges::none_of(names, is_name)) names.push_back(name);
  }
  return names;
}

bool SettingsStore::Write(std::string_view key, const std::vector<Setting>& values) {
  return Change([&](IniFile& ini) { SetValues(ini, key, values); });
}

bool SettingsStore::Replace(std::string_view key, const std::vector<Setting>& values) {
  return Change([&](IniFile& ini) {
    ini.RemoveSection(EscapeName(key));
    SetValues(ini, key, values);
  });
}

bool SettingsStore::Delete(std::string_view key) {
  return Change([&](IniFile& ini) {
    for (const std::string& section : ini.Sections()) {
      // The backslash added to both sides lets "App" match itself and "App\Views", but not
      // "Apple".
      if (StartsWithIgnoringCase(section + '\\', EscapeName(key) + '\\')) {
        ini.RemoveSection(section);
      }
    }
  });
}

IniFile SettingsStore::LoadOrEmpty() const {
  try {
    return IniFile::Load(file_);
  } catch (const Error&) {
    return IniFile();
  }
}

bool SettingsStore::Change(const std::function<void(IniFile&)>& change) {
  try {
    std::error_code reported_by_the_next_call;
    std::filesystem::create_directories(FolderOf(file_), reported_by_the_next_call);
    File folder(FolderOf(file_), File::Mode::Folder);  // The file is replaced, so lock its folder.
    // The lock comes before the load; otherwise two writers could start from the same text and the
    // later save would undo the earlier one.
    folder.WaitForLock(Lock::Exclusive);
    // Not LoadOrEmpty: a file that cannot be read must fail here, or it would be replaced by one
    // holding just the new values.
    IniFile ini = IniFile::Load(file_);
    change(ini);
    // A store that holds nothing is no file, so none of ours stays once our key goes.
    if (ini.Text().empty()) {
      RemoveFile(file_);
    } else {
      ini.Save(file_);
    }
    return true;
  } catch (const Error& error) {
    // Later failures do not displace the first, and a later success does not clear it.
    if (!failure_) failure_ = error;
    return false;
  }
}

}  // namespace zol::platform
