/*
 * Wraps a file descriptor that a File owns, and turns failures of its system calls into an Error
 * with the path and errno. Reads and writes carry their own offset, loop until the whole range is
 * done and restart after a signal. ReadPieces and ReadFile take the size first and then read
 * through ReadAt, so a file that shrinks meanwhile is an error, while bytes added later are not
 * seen.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/error.h"
#include "platform/folder_listing.h"

namespace zol::platform {
namespace {

int OpenFlags(File::Mode mode) {
  switch (mode) {
    case File::Mode::Read:
      return O_RDONLY;
    case File::Mode::Write:
      return O_RDWR;
    case File::Mode::Always:
      return O_RDWR | O_CREAT;
    case File::Mode::Folder:
      return O_RDONLY | O_DIRECTORY;
  }
  return O_RDONLY;
}

struct stat Status(const File& file) {
  struct stat status {};
  if (fstat(file.descriptor(), &status) != 0)
    throw Error(file.path(), Reason::CannotExamine, errno);
  return status;
}

int LockOperation(Lock lock) { return lock == Lock::Shared ? LOCK_SH : LOCK_EX; }

}  // namespace

File::File(int descriptor, Path path) : descriptor_(descriptor), path_(std::move(path)) {}

// The delegated constructor has finished before the body runs, so the object counts as built, and
// a throw below runs the destructor, which closes the descriptor.
File::File(const Path& path, Mode mode) : File(-1, path) {
  // O_NONBLOCK keeps the open from waiting for the other end of a pipe, which the check for a
  // regular file then refuses.
  descriptor_ = open(path.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (descriptor_ < 0) throw Error(path, Reason::CannotOpen, errno);
  if (mode != Mode::Folder && !S_ISREG(Status(*this).st_mode)) {
    throw Error(path, Reason::NotAFile);
  }
  if (mode == Mode::Always) NoteNewFile(path);
}

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  std::swap(path_, other.path_);
  return *this;
}

File::~File() {
  if (descriptor_ >= 0) close(descriptor_);
}

File File::Scratch(const Path& folder) {
  std::string name = folder / "scratch-XXXXXX";
  const int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) throw Error(folder, Reason::CannotCreateScratch, errno);
  // The data lives on without a name until the descriptor is closed; the old path is kept for
  // errors.
  unlink(name.c_str());
  return {descriptor, name};
}

std::uint64_t File::Size() const { return Status(*this).st_size; }

void File::ReadAt(std::uint64_t offset, std::span<char> buffer) const {
  while (!buffer.empty()) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(pread(descriptor_, buffer.data(), buffer.size(), offset));
    if (count < 0) throw Error(path_, Reason::CannotRead, errno);
    if (count == 0) throw Error(path_, Reason::EndsTooEarly);
    buffer = buffer.subspan(count);
    offset += count;
  }
}

void File::WriteAt(std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(pwrite(descriptor_, bytes.data(), bytes.size(), offset));
    // A count of 0 sets no errno, so ENOSPC stands in for it.
    if (count <= 0) throw Error(path_, Reason::CannotWrite, count < 0 ? errno : ENOSPC);
    bytes.remove_prefix(count);
    offset += count;
  }
}

void File::Resize(std::uint64_t size) {
  if (ftruncate(descriptor_, size) != 0) throw Error(path_, Reason::CannotResize, errno);
}

// Not emptied first: some file systems then write the whole file to the disk when it is closed,
// even if it is deleted a moment later.
void File::Overwrite(std::string_view bytes) {
  WriteAt(0, bytes);
  // Cuts off what is left of a longer old file: 10 bytes written over 25 leave 25 until here.
  Resize(bytes.size());
}

void File::Sync() {
  // EINVAL: the file system has nothing of the kind.
  if (fsync(descriptor_) != 0 && errno != EINVAL) throw Error(path_, Reason::CannotWrite, errno);
}

bool File::TryLock(Lock lock) {
  if (flock(descriptor_, LockOperation(lock) | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw Error(path_, Reason::CannotLock, errno);
}

void File::WaitForLock(Lock lock) {
  if (TEMP_FAILURE_RETRY(flock(descriptor_, LockOperation(lock))) != 0) {
    throw Error(path_, Reason::CannotLock, errno);
  }
}

void File::Close() {
  // The member becomes -1 before the result is checked, so the destructor cannot close the same
  // number again when this throws.
  if (close(std::exchange(descriptor_, -1)) != 0) throw Error(path_, Reason::CannotWrite, errno);
}

void ReadPieces(const File& file, size_t piece_size,
                const std::function<void(std::string_view)>& take) {
  std::string piece;
  // With 10 bytes and a piece size of 4 the pieces are 4, 4 and 2. `piece_size` must be above 0,
  // or the offset would stand still. A view is valid only during its call, as the buffer is used
  // again.
  for (std::uint64_t offset = 0, size = file.Size(); offset < size; offset += piece.size()) {
    piece.resize(std::min(piece_size, size - offset));
    file.ReadAt(offset, piece);
    take(piece);
  }
}

std::string ReadFile(const Path& path) {
  const File file(path, File::Mode::Read);
  std::string bytes(file.Size(), '\0');
  file.ReadAt(0, bytes);
  return bytes;
}

}  // namespace zol::platform
