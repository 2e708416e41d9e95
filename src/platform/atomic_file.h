#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file.h"

namespace zol::platform {

enum class Durability {
  Lasting,    ///< On the disk before it takes the target's place: a user's file.
  Temporary,  ///< Left to the system's cache: a working file.
};

/// A file that replaces its target whole or not at all. Until `Commit` the target is untouched,
/// and without `Commit` nothing is left behind. Throws `Error`, and `CreationError` when the file
/// cannot be made at all or cannot take the target's place.
///
/// Where the disk cannot hold a file without a name, the file is a hidden sibling of the target
/// from the start, and a process that is killed leaves it. The writer holds its sibling locked and
/// marks it as changed every few minutes; a new `AtomicFile` removes the siblings in its folder
/// that nobody holds and that are unchanged for a day, by the disk's clock.
class AtomicFile {
 public:
  /// A symbolic link is followed and the permissions of an earlier file are kept. A target that is
  /// write-protected, or that exists and is no regular file, is refused.
  explicit AtomicFile(const Path& target, Durability durability = Durability::Lasting);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  /// Appends to what `Write` wrote before. Not buffered: hand it large pieces.
  void Write(std::string_view bytes);

  /// Takes back all that `Write` wrote beyond `size`.
  void Truncate(std::uint64_t size);

  /// For writers that need offsets of their own.
  File& file() { return file_; }

  void Commit();

 private:
  void CreateUnnamed(const Path& target);
  void CreateSibling(const Path& target);

  Path target_;
  Durability durability_;
  Path sibling_;  ///< Empty while the file has no name.
  File file_;
  File holder_;  ///< Keeps the lock from the closing of `file_` to the renaming of its sibling.
  std::uint64_t written_ = 0;
  std::uint64_t sent_to_disk_ = 0;
};

/// While `on`, every new `AtomicFile` of this process is a named sibling from the start, as on a
/// disk that cannot hold a file without a name (vfat, exfat, many network and FUSE mounts). For
/// tests.
void ActAsOnDiskWithoutUnnamedFiles(bool on);

/// Replaces `target` by `bytes` through an `AtomicFile`.
void WriteFile(const Path& target, std::string_view bytes);

}  // namespace zol::platform
