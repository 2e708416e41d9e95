#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/path.h"

namespace zol::platform {

enum class Lock { Shared, Exclusive };

/// An open file. Every call is checked and throws `Error`. There is no file position, so several
/// threads may read and write at once.
class File {
 public:
  enum class Mode {
    Read,    ///< An existing regular file. Never blocks on a pipe or a device.
    Write,   ///< The same, to be read and written.
    Always,  ///< As `Write`, created empty when it is missing.
    Folder,  ///< A folder, to be locked or synced.
  };

  File() = default;
  File(const Path& path, Mode mode);
  /// Takes over `descriptor`; `path` is the name that errors give it.
  File(int descriptor, Path path);
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  /// A file without a name on the disk of `folder`; it vanishes when it is closed.
  static File Scratch(const Path& folder);

  const Path& path() const { return path_; }
  int descriptor() const { return descriptor_; }

  std::uint64_t Size() const;
  /// Fills `buffer`; a file that ends before that is an error.
  void ReadAt(std::uint64_t offset, std::span<char> buffer) const;
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  void Resize(std::uint64_t size);
  /// Makes `bytes` all that the file holds.
  void Overwrite(std::string_view bytes);
  /// Returns when what was written is on the disk.
  void Sync();

  /// False when another open file holds a lock that excludes this one. Closing unlocks.
  [[nodiscard]] bool TryLock(Lock lock);
  void WaitForLock(Lock lock);

  /// Closes, and reports what the system could not write until now.
  void Close();

 private:
  int descriptor_ = -1;
  Path path_;
};

/// Hands the whole file to `take`, in pieces of `piece_size` bytes and a shorter last one.
void ReadPieces(const File& file, size_t piece_size,
                const std::function<void(std::string_view)>& take);

/// The whole of a regular file.
std::string ReadFile(const Path& path);

}  // namespace zol::platform
