#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace zol::platform {

struct ZipStream;

/// Writes a ZIP archive of deflated entries, all stamped with the time at which it was begun. The
/// target is replaced by `Commit` and not before. Throws `Error`.
class ZipWriter {
 public:
  explicit ZipWriter(const Path& target);
  ~ZipWriter();

  /// The deflate level for a file of `size` bytes: the larger, the faster.
  static int LevelFor(std::uint64_t size);

  /// Calls `progress` with the size of each block that is done, and returns the packed size.
  std::uint64_t AddFile(const std::string& name, const File& file,
                        const std::function<void(size_t)>& progress = {});
  void AddBytes(const std::string& name, std::string_view bytes, int level);
  void Commit();

 private:
  std::uint64_t AddEntry(const std::string& name, std::string_view bytes, int level,
                         const std::function<void(size_t)>& progress);
  void BeginEntry(const std::string& name, int level);

  AtomicFile file_;
  std::unique_ptr<ZipStream> stream_;
  void* zip_ = nullptr;
  std::tm started_{};
};

struct ZipEntry {
  std::string name;  ///< As stored. Never use it as a path: an archive can claim any name.
  std::uint64_t size;
  std::uint64_t packed_size;
  std::uint64_t header_offset;
  std::uint32_t checksum;
  std::uint16_t method;
};

/// Reads a ZIP archive. Throws `Error`.
class ZipReader {
 public:
  explicit ZipReader(const Path& path);

  const std::vector<ZipEntry>& entries() const { return entries_; }

  /// Hands the entry to `take` piece by piece, and fails unless its size and checksum are right.
  void Extract(const ZipEntry& entry, const std::function<void(std::string_view)>& take) const;

 private:
  File file_;
  std::vector<ZipEntry> entries_;
};

}  // namespace zol::platform
