#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/error.h"
#include "platform/identity.h"

namespace zol::platform {
namespace {

constexpr std::uint64_t kWriteBehind = 16 << 20;

Path NewSibling(const Path& target) { return FolderOf(target) / (".zol-" + UniqueName()); }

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
  CreateUnnamed(target);
  if (file_.descriptor() < 0) CreateSibling(target);
  if (replaces) fchmod(file_.descriptor(), earlier.st_mode & 0777);  // Not every disk has modes.
}

// A file without a name leaves nothing behind even when the process is killed.
void AtomicFile::CreateUnnamed(const Path& target) {
  File file(open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666), target);
  if (access(ProcessLink(file.descriptor()).c_str(), F_OK) == 0) file_ = std::move(file);
}

void AtomicFile::CreateSibling(const Path& target) {
  const Path sibling = NewSibling(target_);
  const int descriptor = open(sibling.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
  if (descriptor < 0) throw CreationError(target, Reason::CannotCreate, errno);
  file_ = File(descriptor, target);
  sibling_ = sibling;
}

AtomicFile::~AtomicFile() {
  if (!sibling_.empty()) unlink(sibling_.c_str());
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
  file_.Close();
  if (std::rename(sibling_.c_str(), target_.c_str()) != 0) {
    throw Error(file_.path(), Reason::CannotReplace, errno);
  }
  sibling_.clear();
}

void WriteFile(const Path& target, std::string_view bytes) {
  AtomicFile file(target);
  file.Write(bytes);
  file.Commit();
}

}  // namespace zol::platform
