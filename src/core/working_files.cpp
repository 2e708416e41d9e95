#include "core/working_files.h"

#include "platform/error.h"
#include "platform/identity.h"
#include "platform/strings.h"

namespace zol::core {
namespace {

namespace fs = std::filesystem;
using platform::File;

constexpr std::string_view kListName = "ZOL.LST";

bool RemoveAll(const Path& path) {
  std::error_code error;
  fs::remove_all(path, error);  // Removes a link, never what it leads to.
  return !error;
}

bool IsDirectlyIn(const Path& folder, const Path& entry) {
  const Path name = entry.filename();
  return entry.native() == (folder / name).native() && !name.empty() && name != "." &&
         name != ".." && name != kListName && platform::NullTermined(name.native()) == name;
}

/// True when the entry is gone afterwards.
bool RemoveUnlessOwned(const Path& entry) {
  std::error_code missing;
  if (!fs::is_directory(fs::symlink_status(entry, missing))) return RemoveAll(entry);
  try {
    File lock(entry, File::Mode::Folder);
    return lock.TryLock(platform::Lock::Exclusive) && RemoveAll(entry);
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

bool WorkingFiles::DeleteFiles() {
  try {
    ChangeList([this](std::vector<std::string>& entries) {
      std::erase_if(entries, [this](const std::string& entry) {
        return !IsDirectlyIn(folder_, entry) || RemoveUnlessOwned(entry);
      });
    });
    return true;
  } catch (const Error&) {
    return false;
  }
}

void WorkingFiles::ChangeList(const std::function<void(std::vector<std::string>&)>& change) {
  File list(folder_ / kListName, File::Mode::Always);
  list.WaitForLock(platform::Lock::Exclusive);
  const std::string before = platform::ReadFile(list.path());
  const std::vector<std::string_view> lines = platform::SplitLines(before);
  std::vector<std::string> entries(lines.begin(), lines.end());
  change(entries);

  std::string after;
  for (const std::string& entry : entries) after.append(after.empty() ? "" : "\r\n").append(entry);
  // In place, since the lock is on this very file and a list can shrink even on a full disk.
  list.Overwrite(after);
}

WorkingFolder::WorkingFolder(WorkingFiles& list)
    : list_(list), path_(list.folder() / platform::UniqueName()) {
  try {
    // All under the list's lock, so that no clean-up sees the folder before it has an owner.
    list_.ChangeList([this](std::vector<std::string>& entries) {
      std::error_code error;
      fs::create_directory(path_, error);
      if (error) throw Error(path_, Reason::CannotCreate, error.value());
      lock_ = File(path_, File::Mode::Folder);
      lock_.WaitForLock(platform::Lock::Exclusive);
      entries.push_back(path_);
    });
  } catch (const Error&) {
    RemoveAll(path_);
    throw;
  }
}

WorkingFolder::~WorkingFolder() {
  try {
    if (!RemoveAll(path_)) return;
    list_.ChangeList([this](std::vector<std::string>& entries) { std::erase(entries, path_); });
  } catch (const std::exception&) {
    // The entry stays, and the next start drops it.
  }
}

}  // namespace zol::core
