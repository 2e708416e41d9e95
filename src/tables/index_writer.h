#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "tables/key.h"
#include "tables/key_sort.h"
#include "tables/stamp.h"

namespace zol::tables {

struct TagDefinition {
  std::string name;        ///< In upper case, at most 10 characters.
  std::string expression;  ///< For other programs; we never evaluate it.
  size_t key_length;
  KeyType key_type = KeyType::Character;
  bool unique = false;  ///< Only the first record of each key is listed.
};

/// Writes a compound index file in bulk, tag after tag. The target is replaced by `Commit` and not
/// before. Throws `Error`.
class IndexWriter {
 public:
  /// Pages are linked by signed 32-bit offsets.
  static constexpr std::uint64_t kFormatLimit = std::uint64_t{1} << 31;

  /// `sort_memory` is what sorting the keys of a tag may hold in memory.
  explicit IndexWriter(const Path& path, std::uint64_t size_limit = kFormatLimit,
                       size_t sort_memory = KeySort::kMemoryLimit);

  /// Told on the calling thread of the records dealt with since it was last told. A tag deals with
  /// each record twice: as its key is read, and as it is written.
  using Progress = std::function<void(std::uint64_t records)>;

  /// Adds a tag over the records 1 to `records`, telling `progress` as it goes.
  void AddTag(
      const TagDefinition& tag, RecordNumber records, const KeyMaker& make_keys,
      const Progress& progress = [](std::uint64_t) {});

  /// Writes the directory, with the stamp in its header, and replaces the target.
  void Commit(const Stamp& stamp = {});

 private:
  class Tree;

  /// Returns the offset of `size` bytes at the end of the file.
  std::uint32_t Allocate(size_t size);

  platform::AtomicFile file_;
  std::uint64_t size_limit_;
  size_t sort_memory_;
  std::uint64_t size_ = 0;
  std::map<std::string, std::uint32_t> headers_;
};

}  // namespace zol::tables
