#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/error.h"
#include "platform/identity.h"

namespace zol::platform {
namespace {

constexpr std::uint64_t kWriteBehind = 16 << 20;
constexpr std::string_view kSiblingPrefix = ".zol-";

std::atomic<bool> unnamed_files_fail = false;

Path NewSibling(const Path& target) {
  return FolderOf(target) / (std::string(kSiblingPrefix) + UniqueName());
}

/// Only `NewSibling` makes such names: the prefix and sixteen digits of `UniqueName`.
bool IsSiblingName(std::string_view name) {
  if (!name.starts_with(kSiblingPrefix)) return false;
  name.remove_prefix(kSiblingPrefix.size());
  const auto digit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  return name.size() == 16 && std::ranges::all_of(name, digit);
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// Locks the file so that no `RemoveLeftovers` takes it for one, and tells whether `name` is still
/// its name. Until the lock is held another process may remove it; on a disk without locks nobody
/// removes it.
bool Claim(const File& file, const Path& name) {
  if (flock(file.descriptor(), LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
  struct stat held {};
  struct stat named {};
  return fstat(file.descriptor(), &held) == 0 && lstat(name.c_str(), &named) == 0 &&
         SameFile(held, named);
}

/// Removes what killed writers left in `folder`: siblings of the user's own that no process
/// holds. Anything else stays, and so does whatever cannot be looked at.
void RemoveLeftovers(const Path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!IsSiblingName(entry->path().filename().native())) continue;
    const Path& name = entry->path();
    const File file(open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC),
                    name);
    struct stat opened {};
    struct stat named {};
    if (file.descriptor() < 0 || fstat(file.descriptor(), &opened) != 0) continue;
    if (!S_ISREG(opened.st_mode) || opened.st_uid != geteuid()) continue;
    if (flock(file.descriptor(), LOCK_EX | LOCK_NB) != 0) continue;
    if (lstat(name.c_str(), &named) == 0 && SameFile(opened, named)) unlink(name.c_str());
  }
}

std::string ProcessLink(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

}  // namespace

AtomicFile::AtomicFile(const Path& target, Durability durability)
    : target_(target), durability_(durability) {
  struct stat earlier {};
  const bool replaces = stat(target.c_str(), &earlier) == 0;
  if (replaces) {
    if (!S_ISREG(earlier.st_mode)) throw CreationError(target, Reason::NotAFile);
    if (access(target.c_str(), W_OK) != 0) {
      throw CreationError(target, Reason::CannotReplace, errno);
    }
    std::error_code error;
    target_ = std::filesystem::canonical(target, error);
    if (error) throw CreationError(target, Reason::CannotReplace, error.value());
  }
  RemoveLeftovers(FolderOf(target_));
  if (!unnamed_files_fail) CreateUnnamed(target);
  if (file_.descriptor() < 0) CreateSibling(target);
  if (replaces) fchmod(file_.descriptor(), earlier.st_mode & 0777);  // Not every disk has modes.
}

// A file without a name leaves nothing behind even when the process is killed. It is locked at
// once, for it has a name for a moment in `Commit`.
void AtomicFile::CreateUnnamed(const Path& target) {
  File file(open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666), target);
  if (access(ProcessLink(file.descriptor()).c_str(), F_OK) != 0) return;
  flock(file.descriptor(), LOCK_EX | LOCK_NB);  // Nobody else knows it yet.
  file_ = std::move(file);
}

void AtomicFile::CreateSibling(const Path& target) {
  for (;;) {
    const Path sibling = NewSibling(target_);
    File file(open(sibling.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666), target);
    if (file.descriptor() < 0) throw CreationError(target, Reason::CannotCreate, errno);
    if (!Claim(file, sibling)) continue;  // Removed as a leftover before it was locked.
    file_ = std::move(file);
    sibling_ = sibling;
    return;
  }
}

AtomicFile::~AtomicFile() {
  if (!sibling_.empty()) unlink(sibling_.c_str());  // While it is still locked.
}

void AtomicFile::Write(std::string_view bytes) {
  file_.WriteAt(written_, bytes);
  written_ += bytes.size();
  if (durability_ == Durability::Lasting && written_ - sent_to_disk_ >= kWriteBehind) {
    // Only a hint: the disk works while we do, and `Commit` waits for little and reports faults.
    sync_file_range(file_.descriptor(), sent_to_disk_, written_ - sent_to_disk_,
                    SYNC_FILE_RANGE_WRITE);
    sent_to_disk_ = written_;
  }
}

void AtomicFile::Truncate(std::uint64_t size) {
  file_.Resize(size);
  written_ = size;
  sent_to_disk_ = std::min(sent_to_disk_, size);
}

void AtomicFile::Commit() {
  if (durability_ == Durability::Lasting) file_.Sync();
  if (sibling_.empty()) {
    const Path sibling = NewSibling(target_);
    if (linkat(AT_FDCWD, ProcessLink(file_.descriptor()).c_str(), AT_FDCWD, sibling.c_str(),
               AT_SYMLINK_FOLLOW) != 0) {
      throw Error(file_.path(), Reason::CannotCreate, errno);
    }
    sibling_ = sibling;
  }
  // The lock belongs to the open file, which a duplicate keeps open after its last write.
  holder_ = File(dup(file_.descriptor()), file_.path());
  file_.Close();
  if (std::rename(sibling_.c_str(), target_.c_str()) != 0) {
    throw Error(file_.path(), Reason::CannotReplace, errno);
  }
  sibling_.clear();
  holder_ = File();
}

void ActAsOnDiskWithoutUnnamedFiles(bool on) { unnamed_files_fail = on; }

void WriteFile(const Path& target, std::string_view bytes) {
  AtomicFile file(target);
  file.Write(bytes);
  file.Commit();
}

}  // namespace zol::platform
