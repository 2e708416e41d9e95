/*
 * Keeps the content of an INI file in SimpleIni, where it is read and changed. Load parses an
 * existing file or starts empty, the getters and setters work in memory, and changes reach the
 * disk only through Save, which writes the result of Text.
 */
#include "platform/ini_file.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <new>

#include "platform/atomic_file.h"

namespace zol::platform {
namespace {

std::vector<std::string> InLoadOrder(CSimpleIniA::TNamesDepend& names) {
  // The library hands the names out in an order of its own; sorting by load order brings back that
  // of the file.
  names.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> result;
  for (const CSimpleIniA::Entry& name : names) result.emplace_back(name.pItem);
  return result;
}

/// Without a file and without conversion, memory is all that the library can run out of.
void Check(SI_Error result) {
  if (result < 0) throw std::bad_alloc();
}

}  // namespace

struct IniFile::Data {
  CSimpleIniA ini;
};

IniFile::IniFile(std::string_view text) : data_(std::make_unique<Data>()) {
  data_->ini.SetSpaces(false);
  if (!text.empty()) Check(data_->ini.LoadData(text.data(), text.size()));
}

IniFile::IniFile(IniFile&& other) noexcept = default;
IniFile& IniFile::operator=(IniFile&& other) noexcept = default;
IniFile::~IniFile() = default;

IniFile IniFile::Load(const Path& path) { return IniFile(FileExists(path) ? ReadFile(path) : ""); }

void IniFile::Save(const Path& path) const { WriteFile(path, Text()); }

// A run of line ends is shortened by one at a time from the same position, so four or more also
// come down to two, which is one blank line.
std::string IniFile::Text() const {
  std::string text;
  Check(data_->ini.Save(text));
  // The library puts two blank lines before a section; most programs put one, and a file that we
  // change keeps their look.
  for (size_t at = 0; (at = text.find("\n\n\n", at)) != std::string::npos;) text.erase(at, 1);
  return text;
}

std::vector<std::string> IniFile::Sections() const {
  CSimpleIniA::TNamesDepend sections;
  data_->ini.GetAllSections(sections);
  return InLoadOrder(sections);
}

std::vector<IniFile::Entry> IniFile::Section(const std::string& section) const {
  CSimpleIniA::TNamesDepend keys;
  data_->ini.GetAllKeys(section.c_str(), keys);
  std::vector<Entry> entries;
  // The keys were just listed, so Get finds each of them and the dereference holds.
  for (const std::string& key : InLoadOrder(keys)) entries.push_back({key, *Get(section, key)});
  return entries;
}

std::optional<std::string> IniFile::Get(const std::string& section, const std::string& key) const {
  const char* value = data_->ini.GetValue(section.c_str(), key.c_str());
  if (value == nullptr) return std::nullopt;
  return value;
}

int IniFile::GetInt(const std::string& section, const std::string& key, int fallback) const {
  const auto text = Get(section, key);
  if (!text) return fallback;
  int value = 0;
  // The outcome is not looked at: "12px" gives 12, while "abc" or a number too large for int
  // leaves 0. A negative number becomes 0 below, and the fallback serves only a missing key.
  std::from_chars(text->data(), text->data() + text->size(), value);
  return std::max(value, 0);
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  Check(data_->ini.SetValue(section.c_str(), key.c_str(), value.c_str()));
}

void IniFile::Remove(const std::string& section, const std::string& key) {
  data_->ini.Delete(section.c_str(), key.c_str());
}

void IniFile::RemoveSection(const std::string& section) {
  // A null key makes the library delete the whole section.
  data_->ini.Delete(section.c_str(), nullptr);
}

}  // namespace zol::platform
