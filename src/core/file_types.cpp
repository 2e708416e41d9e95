#include "core/file_types.h"

#include <algorithm>

#include "core/explain.h"
#include "platform/atomic_file.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "platform/strings.h"

namespace zol::core {
namespace {

using platform::IniFile;
using Launchers = std::vector<std::string>;

const std::string kLauncher = "quorvel.desktop";
const std::string kDefaults = "Default Applications";
const std::string kAdded = "Added Associations";
const std::string kRemoved = "Removed Associations";
/// For each type, the other program that an association put before ours in the "open with" list.
const std::string kPlacedBefore = kSettingsKey + "\\Associations";

// A ZIP and a table are known by their content too, so the names must weigh more. Logs have a type
// already, which all programs share.
constexpr std::string_view kPackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-quorvel-zol">
    <comment>Quorvel ZOL File</comment>
    <icon name="quorvel-profile"/>
    <glob pattern="*.zol" weight="80"/>
  </mime-type>
  <mime-type type="application/x-quorvel-zolx">
    <comment>Quorvel ZOLX File</comment>
    <icon name="quorvel-profile"/>
    <glob pattern="*.zolx" weight="80"/>
  </mime-type>
  <mime-type type="application/x-quorvel-zoi">
    <comment>Quorvel ZOI (Index) File</comment>
    <icon name="quorvel-profile"/>
    <glob pattern="*.zoi" weight="80"/>
  </mime-type>
</mime-info>
)";

std::string MimeType(FileType type) {
  constexpr std::array kNames{"text/x-log", "application/x-quorvel-zol",
                              "application/x-quorvel-zolx", "application/x-quorvel-zoi"};
  return kNames[static_cast<size_t>(type)];
}

Path LauncherFile() { return platform::DataHome() / "applications" / kLauncher; }
Path MimeFolder() { return platform::DataHome() / "mime"; }
Path PackageFile() { return MimeFolder() / "packages/quorvel.xml"; }
Path IconFile() {
  return platform::DataHome() / "icons/hicolor/scalable/mimetypes/quorvel-profile.svg";
}
Path AssociationsFile() { return platform::ConfigurationHome() / "mimeapps.list"; }

std::string EscapeValue(std::string_view text) {
  return platform::ReplaceAll(platform::ReplaceAll(text, "\\", "\\\\"), "\n", "\\n");
}

/// Quotes only where it must: `xdg-open` takes quotes for a part of the program's name.
std::string QuoteProgram(const Path& program) {
  std::string text = platform::ReplaceAll(program.native(), "%", "%%");
  if (text.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (std::string_view("\\\"`$").find(c) != std::string_view::npos) quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

/// It lists no MIME types, since that alone would associate them. "%f" is always one argument.
std::string LauncherText(const Path& program_folder) {
  return "[Desktop Entry]\nType=Application\nName=Quorvel\n"
         "Comment=Profile Visual FoxPro applications\n"
         "Comment[cs]=Profilování aplikací ve Visual FoxPro\n"
         "Categories=Development;Profiling;\nExec=" +
         EscapeValue(QuoteProgram(program_folder / "zol")) +
         " %f\nIcon=" + EscapeValue((program_folder / "resources/ico16/zol.svg").native()) + "\n";
}

void CreateFolderOf(const Path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) throw Error(file.parent_path(), Reason::CannotCreateFolder, error.value());
}

void UpdateMimeDatabase() {
  if (platform::RunProcess({"update-mime-database", {MimeFolder()}}) != 0) {
    throw Error(MimeFolder(), Reason::MimeDatabaseFailed);
  }
}

/// A database that is made of no package holds nothing, so it goes with the last package: the
/// files that `update-mime-database` writes, and then the folders that are left empty.
void RemoveEmptyMimeDatabase() {
  namespace fs = std::filesystem;
  constexpr std::array kDatabaseFiles{"XMLnamespaces", "aliases",   "generic-icons", "globs",
                                      "globs2",        "icons",     "magic",         "mime.cache",
                                      "subclasses",    "treemagic", "types",         "version"};
  std::error_code error;
  if (!fs::is_empty(MimeFolder() / "packages", error)) return;
  for (const char* name : kDatabaseFiles) platform::RemoveFile(MimeFolder() / name);
  std::vector<Path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(MimeFolder(), error)) {
    if (entry.is_directory(error)) folders.push_back(entry.path());
  }
  folders.push_back(MimeFolder());
  for (const Path& folder : folders) fs::remove(folder, error);  // Only where it is empty.
}

void WriteAppFiles(const Path& program_folder, bool overwrite) {
  const auto write = [overwrite](const Path& file, std::string_view text) {
    if (!overwrite && platform::FileExists(file)) return false;
    CreateFolderOf(file);
    platform::WriteFile(file, text);
    return true;
  };
  write(LauncherFile(), LauncherText(program_folder));
  write(IconFile(), platform::ReadFile(program_folder / "resources/ico16/zoldoc.svg"));
  if (write(PackageFile(), kPackage)) UpdateMimeDatabase();
}

Launchers Listed(const IniFile& file, const std::string& section, const std::string& mime_type) {
  const std::string value = file.Get(section, mime_type).value_or("");
  Launchers launchers;
  for (const std::string_view name : platform::Split(value, ';')) {
    if (!name.empty()) launchers.emplace_back(name);
  }
  return launchers;
}

/// Puts `launcher` at the end of a list that lacks it, or takes it off. True when that changed it.
bool SetListed(IniFile& file, const std::string& section, const std::string& mime_type,
               const std::string& launcher, bool listed) {
  Launchers launchers = Listed(file, section, mime_type);
  if ((std::erase(launchers, launcher) > 0) == listed) return false;
  if (listed) launchers.push_back(launcher);
  std::string value;
  for (const std::string& name : launchers) value += name + ';';
  if (!value.empty()) {
    file.Set(section, mime_type, value);
  } else {
    file.Remove(section, mime_type);
    if (file.Section(section).empty()) file.RemoveSection(section);
  }
  return true;
}

/// Notes the launcher that we put before ours for `mime_type`, or that there is none.
void Remember(platform::SettingsStore& settings, const std::string& mime_type,
              const std::optional<std::string>& placed) {
  std::vector<platform::Setting> values = settings.Read(kPlacedBefore).values;
  std::erase_if(values, [&](const platform::Setting& value) { return value.name == mime_type; });
  if (placed) values.push_back({mime_type, *placed});
  if (!settings.Replace(kPlacedBefore, values)) {
    throw Error(settings.file(), Reason::SettingsNotChanged);
  }
}

/// The files that say what opens a type, the weightiest first.
std::vector<Path> AssociationSources() {
  std::vector<Path> files{AssociationsFile()};
  const std::string configuration =
      platform::GetEnvironment("XDG_CONFIG_DIRS").value_or("/etc/xdg");
  for (const Path folder : platform::Split(configuration, ':')) {
    files.push_back(folder / "mimeapps.list");
  }
  const std::string data =
      platform::DataHome().native() + ':' +
      platform::GetEnvironment("XDG_DATA_DIRS").value_or("/usr/local/share:/usr/share");
  for (const char* name : {"mimeapps.list", "defaults.list", "mimeinfo.cache"}) {
    for (const Path folder : platform::Split(data, ':')) {
      files.push_back(folder / "applications" / name);
    }
  }
  return files;
}

/// The launcher of another program that opens such files now.
std::optional<std::string> OtherOwner(FileType type) {
  std::vector<std::string> mime_types{MimeType(type)};
  if (type == FileType::Log) mime_types.push_back("text/plain");
  for (const std::string& mime_type : mime_types) {
    for (const Path& source : AssociationSources()) {
      const IniFile file = IniFile::Load(source);
      for (const std::string& section : {kDefaults, kAdded, std::string("MIME Cache")}) {
        for (const std::string& launcher : Listed(file, section, mime_type)) {
          if (launcher != kLauncher) return launcher;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool RegisterAppFile(const Path& program_folder) {
  try {
    WriteAppFiles(program_folder, false);
    return true;
  } catch (const Error&) {
    return false;
  }
}

void RewriteAppFile(const Path& program_folder) { WriteAppFiles(program_folder, true); }

void UnRegisterAppFile() {
  const bool had_package = platform::FileExists(PackageFile());
  for (const Path& file : {LauncherFile(), IconFile(), PackageFile()}) platform::RemoveFile(file);
  if (!had_package) return;
  UpdateMimeDatabase();
  RemoveEmptyMimeDatabase();
}

bool IsAssociated(FileType type) {
  try {
    const IniFile file = IniFile::Load(AssociationsFile());
    return std::ranges::count(Listed(file, kDefaults, MimeType(type)), kLauncher) > 0 ||
           std::ranges::count(Listed(file, kAdded, MimeType(type)), kLauncher) > 0;
  } catch (const Error&) {
    return false;
  }
}

void SetAssociation(FileType type, bool associated, platform::SettingsStore& settings) {
  IniFile file = IniFile::Load(AssociationsFile());
  const std::string mime_type = MimeType(type);
  bool changed = false;
  const auto set = [&](const std::string& section, const std::string& launcher, bool listed) {
    const bool changes = SetListed(file, section, mime_type, launcher, listed);
    changed |= changes;
    return changes;
  };
  // What we listed for another program goes with our own entry, and only that.
  std::optional<std::string> placed = settings.Read(kPlacedBefore).Get<std::string>(mime_type);
  const bool was_listed = std::ranges::count(Listed(file, kAdded, mime_type), kLauncher) > 0;
  if (associated) {
    set(kRemoved, kLauncher, false);
    // Without a default the first of the "open with" list is taken, so the owner goes before us.
    const auto owner = OtherOwner(type);
    if (!owner) {
      set(kDefaults, kLauncher, true);
    } else if (set(kAdded, *owner, true)) {
      placed = owner;
    }
  } else {
    set(kDefaults, kLauncher, false);
    if (placed && was_listed) set(kAdded, *placed, false);
    placed.reset();
  }
  set(kAdded, kLauncher, associated);
  if (!changed) return;
  Remember(settings, mime_type, placed);
  // A file that only we had written goes again.
  if (const std::string text = file.Text(); text.empty()) {
    platform::RemoveFile(AssociationsFile());
  } else {
    CreateFolderOf(AssociationsFile());
    platform::WriteFile(AssociationsFile(), text);
  }
}

bool AsociateFile(FileType type, bool associated, Services& services,
                  platform::SettingsStore& settings) {
  try {
    SetAssociation(type, associated, settings);
    return true;
  } catch (const Error& error) {
    services.feedback.ShowMessage(
        MessageKind::Failure,
        services.texts.ReadString(Text::AssociationFailed,
                                  {{"%Reason%", Explain(error, services.texts)}}));
    return false;
  }
}

}  // namespace zol::core
