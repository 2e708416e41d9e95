/*
 * Tells the program about its surroundings: environment variables, the user and host, its folders,
 * and where a file is found. Most of it rests on `GetEnvironment`, which treats an empty variable
 * as unset, so that defaults apply to both. User, host and base folders fall back to such
 * defaults, while trouble with the private working folder is thrown as an `Error`.
 */
#include "platform/environment.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/error.h"
#include "platform/strings.h"

namespace zol::platform {
namespace {

/// `open` holds the names whose values are being expanded.
std::string Expand(std::string_view text, std::vector<std::string>& open) {
  std::string result;
  for (;;) {
    const size_t start = text.find('%');
    const size_t end = start == std::string_view::npos ? start : text.find('%', start + 1);
    // Without a pair of "%" the rest is literal text.
    if (end == std::string_view::npos) return result.append(text);

    const std::string name(text.substr(start + 1, end - start - 1));
    const auto value = GetEnvironment(name);
    // A name that is already being expanded stays as written, which ends cycles: with A as "%B%"
    // and B as "%A%", "%A%" gives "%A%". The name is taken off the list afterwards, so "%A% %A%"
    // expands both times.
    if (value && std::ranges::find(open, name) == open.end()) {
      open.push_back(name);
      result.append(text.substr(0, start)).append(Expand(*value, open));
      open.pop_back();
      text.remove_prefix(end + 1);
    } else {
      // With A unset, "%A%B%" gives "%A" followed by the value of B.
      result.append(text.substr(0, end));  // The closing "%" may open the next reference.
      text.remove_prefix(end);
    }
  }
}

Path BaseFolder(const std::string& variable, const Path& default_in_home) {
  const Path configured = GetEnvironment(variable).value_or("");
  // A relative path is ignored like an unset variable, so the result does not hang on the current
  // folder.
  return configured.is_absolute() ? configured : HomeFolder() / default_in_home;
}

}  // namespace

std::optional<std::string> GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr || *value == '\0') return std::nullopt;
  return value;
}

std::string ExpandEnvironmentStrings(std::string_view text) {
  std::vector<std::string> open;
  return Expand(text, open);
}

Path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

Path HomeFolder() { return QDir::homePath().toStdString(); }

std::string UserName() {
  // `sysconf` gives -1 when it knows no limit; the buffer then starts at 1024.
  std::vector<char> buffer(std::max(long(1024), sysconf(_SC_GETPW_R_SIZE_MAX)));
  passwd entry{};
  passwd* found = nullptr;
  // The strings of `entry` lie in `buffer`, which must live until the name is copied.
  while (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (found != nullptr && found->pw_name != nullptr && *found->pw_name != '\0') {
    return found->pw_name;
  }
  // A user that the system does not list, as in some containers.
  return GetEnvironment("USER").value_or(GetEnvironment("LOGNAME").value_or(""));
}

std::string HostName() {
  std::array<char, 256> name{};
  // The last byte is never offered, so a name that was cut off still ends in a zero.
  if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "localhost";
  return name.data();
}

Path ConfigurationHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

Path DataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

Path ConfigurationFolder() { return ConfigurationHome() / "zol"; }

Path PrivateTemporaryFolder() {
  const Path folder =
      Path(GetEnvironment("TMPDIR").value_or("/tmp")) / ("quorvel-" + std::to_string(geteuid()));
  // The folder usually exists from an earlier run; whether it may be used is settled by the checks
  // that follow.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw Error(folder, Reason::CannotCreateWorkingFolder, errno);
  }
  struct stat status {};
  // `lstat` does not follow a link, so a link of this name is refused even if it leads to a folder
  // of the user's own.
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != geteuid()) {
    throw Error(folder, Reason::WorkingFolderNotOwn);
  }
  // The mode can differ in a folder that existed before, or where the umask took bits from
  // `mkdir`.
  if ((status.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) {
    throw Error(folder, Reason::CannotMakePrivate, errno);
  }
  return std::filesystem::canonical(folder);  // The same text for every instance.
}

std::optional<Path> FindFile(const Path& configured, const Path& program_folder) {
  // The order is the preference. For "bin/tool" and "/opt/app" these are "/opt/app/bin/tool" and
  // "/opt/app/tool", then "tool" in each folder of PATH. An absolute `configured` replaces the
  // program folder in the first.
  std::vector<Path> candidates{program_folder / configured, program_folder / configured.filename()};
  const std::string search_path = GetEnvironment("PATH").value_or("");
  for (const std::string_view entry : Split(search_path, ':')) {
    // Empty and relative entries are skipped, as they would mean the current folder or one below
    // it.
    if (entry.starts_with('/')) candidates.push_back(entry / configured.filename());
  }
  const auto found = std::ranges::find_if(candidates, FileExists);
  if (found == candidates.end()) return std::nullopt;
  return *found;
}

}  // namespace zol::platform
