#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mapping.h"
#include "tables/stamp.h"

namespace zol::tables {

/// The memo file beside a table. Numbers are big-endian.
///
///     header, 512 bytes:   0 u32 next free block   6 u16 block size   8 stamp of its set
///     memo, at its block:  0 u32 type              4 u32 length      8 the bytes
///
/// With a block size of 1 a block number is a byte offset. Block 0 stands for the empty memo.
/// Memos are only ever added, so the records of an earlier state of the table stay valid.
class MemoFile {
 public:
  static MemoFile Create(const Path& path, std::uint16_t block_size, const Stamp& stamp = {});
  MemoFile(const Path& path, platform::File::Mode mode);

  /// Valid until the next `Flush`.
  std::string_view Read(std::uint32_t block) const;
  /// True when `Read(block)` would give `text`.
  bool Holds(std::uint32_t block, std::string_view text) const;

  /// Returns the block of the new memo, which can be read after `Flush`.
  std::uint32_t Add(std::string_view text);
  void Flush();
  void Sync() { file_.Sync(); }

 private:
  explicit MemoFile(platform::File file);
  std::uint64_t WholeBlocks(std::uint64_t bytes) const;

  platform::File file_;
  platform::Mapping mapping_;
  std::uint32_t block_size_ = 0;
  std::string pending_;
};

}  // namespace zol::tables
