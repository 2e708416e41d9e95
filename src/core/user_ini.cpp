#include "core/user_ini.h"

#include <map>

#include "platform/atomic_file.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/strings.h"

namespace zol::core {

using platform::IniFile;

namespace {

constexpr std::string_view kFileName = "ZOL0130.INI";

/// A value as a path: "%NAME%" expanded, and "\" as "/".
Path Expanded(std::string_view value) {
  const std::string expanded = platform::ExpandEnvironmentStrings(platform::Trim(value));
  return platform::ReplaceAll(expanded, "\\", "/");
}

}  // namespace

UserIni::UserIni(Path program_folder, const Path& configuration_folder)
    : program_folder_(std::move(program_folder)), file_(configuration_folder / kFileName) {
  std::error_code shows_when_saving;
  std::filesystem::create_directories(configuration_folder, shows_when_saving);
  try {
    if (const auto copy = platform::FindIgnoringCase(file_)) {
      file_ = *copy;
    } else if (platform::FileExists(defaults())) {
      platform::WriteFile(file_, platform::ReadFile(defaults()));
    }
    values_ = IniFile::Load(file_);
  } catch (const Error&) {
    may_save_ = false;  // Saving would replace values that we could not read.
  }
  if (Merge(IniFile::Load(defaults()))) Save();
}

UserIni UserIni::Read(Path program_folder, const Path& configuration_folder) {
  UserIni ini(std::move(program_folder));
  ini.may_save_ = false;
  ini.file_ = configuration_folder / kFileName;
  if (const auto copy = platform::FindIgnoringCase(ini.file_)) ini.file_ = *copy;
  try {
    ini.values_ = IniFile::Load(ini.file_);
  } catch (const Error&) {
    // Read as empty, as a copy that is not there.
  }
  return ini;
}

bool UserIni::Merge(const IniFile& defaults) {
  bool changed = false;
  for (const std::string& section : defaults.Sections()) {
    for (const auto& [key, value] : defaults.Section(section)) {
      const bool count_is_behind =
          platform::EqualsIgnoringCase(key, "Count") &&
          values_.GetInt(section, key, 0) < defaults.GetInt(section, key, 0);
      if (values_.Get(section, key) && !count_is_behind) continue;
      values_.Set(section, key, value);
      changed = true;
    }
  }
  return changed;
}

std::vector<std::string> UserIni::NumberedValues(const std::string& section,
                                                 const std::string& stem) const {
  // By the keys that exist, so that an absurd count costs nothing.
  const int count = values_.GetInt(section, "Count", 0);
  std::map<int, std::string> numbered;
  for (const auto& [key, value] : values_.Section(section)) {
    if (!platform::StartsWithIgnoringCase(key, stem)) continue;
    const int number = platform::ParseNumber<int>(key.substr(stem.size())).value_or(0);
    if (number >= 1 && number <= count) numbered.emplace(number, value);
  }
  std::vector<std::string> result;
  result.reserve(numbered.size());
  for (const auto& [number, value] : numbered) result.push_back(value);
  return result;
}

Path UserIni::ResolvePath(std::string_view value) const {
  return program_folder_ / Expanded(value);
}

Path UserIni::ResolveUserPath(std::string_view value) const {
  return file_.parent_path() / Expanded(value);
}

void UserIni::Write(const std::string& section, const std::vector<IniFile::Entry>& entries) {
  bool changed = false;
  for (const auto& [key, value] : entries) {
    changed |= values_.Get(section, key) != value;
    values_.Set(section, key, value);
  }
  if (changed) Save();
}

void UserIni::RemoveUnchanged() const {
  try {
    // As loaded, so that only the values count and not how the file was written.
    if (may_save_ && IniFile::Load(file_).Text() == IniFile::Load(defaults()).Text()) {
      platform::RemoveFile(file_);
    }
  } catch (const Error&) {
    // The copy stays, and does no harm.
  }
}

void UserIni::Save() const {
  try {
    if (may_save_) values_.Save(file_);
  } catch (const Error&) {
    // The values hold for this run, and the next start works them out again.
  }
}

}  // namespace zol::core
