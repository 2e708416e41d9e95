#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/folder_listing.h"
#include "platform/identity.h"

namespace zol::platform {
namespace {

constexpr std::uint64_t kWriteBehind = 16 << 20;
constexpr std::string_view kSiblingPrefix = ".zol-";

// A lock shows a live writer only to those who see it: not through another FUSE mount of the
// folder, not from another machine, and a writer of an older version takes none. So a sibling
// counts as left over only when it is also unchanged for longer than any writer waits, as the
// disk's own clock tells. A writer marks its siblings as changed far more often than that.
constexpr std::chrono::seconds kLeftoverAge = std::chrono::hours(24);
constexpr auto kRefreshInterval = std::chrono::minutes(10);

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

/// When the file last changed, in seconds of the disk's clock.
std::int64_t ChangedAt(const struct stat& status) { return status.st_mtim.tv_sec; }

/// Removes what killed writers left in `folder`, once for each listing of it: siblings of the
/// user's own that nobody holds and that are unchanged for `kLeftoverAge` before `now`. Anything
/// else stays, and so does whatever cannot be looked at.
void RemoveLeftovers(const Path& folder, std::int64_t now) {
  const std::shared_ptr<FolderListing> listing = ListingOf(folder);
  if (std::exchange(listing->leftovers_checked, true)) return;
  listing->ForEach([&](const std::string& entry) {
    if (!IsSiblingName(entry)) return;
    const Path name = folder / entry;
    const File file(open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC),
                    name);
    struct stat opened {};
    struct stat named {};
    if (file.descriptor() < 0 || fstat(file.descriptor(), &opened) != 0) return;
    if (!S_ISREG(opened.st_mode) || opened.st_uid != geteuid()) return;
    if (now - ChangedAt(opened) < kLeftoverAge.count()) return;
    if (flock(file.descriptor(), LOCK_EX | LOCK_NB) != 0) return;
    if (lstat(name.c_str(), &named) == 0 && SameFile(opened, named)) unlink(name.c_str());
  });
}

/// The named siblings that this process holds open, to be marked as changed while they wait for
/// their commit, as those of an index export do while the later tables are written.
class HeldSiblings {
 public:
  void Hold(int descriptor) {
    const std::scoped_lock lock(mutex_);
    descriptors_.push_back(descriptor);
  }

  /// Before the descriptor is closed, so that no other file that gets its number is touched.
  void Release(int descriptor) {
    const std::scoped_lock lock(mutex_);
    std::erase(descriptors_, descriptor);
  }

  void RefreshWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    const std::scoped_lock lock(mutex_);
    if (now - refreshed_ < kRefreshInterval) return;
    refreshed_ = now;
    for (const int descriptor : descriptors_) futimens(descriptor, nullptr);
  }

 private:
  std::mutex mutex_;
  std::vector<int> descriptors_;
  std::chrono::steady_clock::time_point refreshed_ = std::chrono::steady_clock::now();
};

HeldSiblings& Held() {
  static HeldSiblings siblings;
  return siblings;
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
  if (!unnamed_files_fail) CreateUnnamed(target);
  if (file_.descriptor() < 0) CreateSibling(target);
  if (replaces) fchmod(file_.descriptor(), earlier.st_mode & 0777);  // Not every disk has modes.
  // A file just made tells the time of the disk, which on a shared folder is not ours.
  struct stat made {};
  if (fstat(file_.descriptor(), &made) == 0) RemoveLeftovers(FolderOf(target_), ChangedAt(made));
  Held().RefreshWhenDue();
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
    Held().Hold(file_.descriptor());
    return;
  }
}

AtomicFile::~AtomicFile() {
  Held().Release(file_.descriptor());
  if (!sibling_.empty()) unlink(sibling_.c_str());  // While it is still locked.
}

void AtomicFile::Write(std::string_view bytes) {
  file_.WriteAt(written_, bytes);
  written_ += bytes.size();
  Held().RefreshWhenDue();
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

// A failure here is told as one to create the file: the target is as it was, and the reason says
// all there is to say.
void AtomicFile::Commit() {
  if (durability_ == Durability::Lasting) file_.Sync();
  if (sibling_.empty()) {
    // Written long ago perhaps, it is not to look left over in its moment with a name.
    futimens(file_.descriptor(), nullptr);
    const Path sibling = NewSibling(target_);
    if (linkat(AT_FDCWD, ProcessLink(file_.descriptor()).c_str(), AT_FDCWD, sibling.c_str(),
               AT_SYMLINK_FOLLOW) != 0) {
      throw CreationError(file_.path(), Reason::CannotCreate, errno);
    }
    sibling_ = sibling;
  }
  // The lock belongs to the open file, which a duplicate keeps open after its last write.
  holder_ = File(dup(file_.descriptor()), file_.path());
  Held().Release(file_.descriptor());
  file_.Close();
  if (std::rename(sibling_.c_str(), target_.c_str()) != 0) {
    const int code = errno;
    throw CreationError(file_.path(),
                        FileExists(target_) ? Reason::CannotReplace : Reason::CannotCreate, code);
  }
  sibling_.clear();
  holder_ = File();
  NoteNewFile(target_);
}

void ActAsOnDiskWithoutUnnamedFiles(bool on) { unnamed_files_fail = on; }

void WriteFile(const Path& target, std::string_view bytes) {
  AtomicFile file(target);
  file.Write(bytes);
  file.Commit();
}

}  // namespace zol::platform
