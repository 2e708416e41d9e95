/*
 * Stores texts in blocks of a file that only grows. `Add` collects memos in `pending_` and hands
 * out their block numbers in advance; `Flush` writes them behind the mapped bytes and maps the
 * file again, after which `Read` can find them. The numbers hold because both derive the position
 * from the size of the mapping, which changes only in `Flush`.
 */
#include "tables/memo_file.h"

#include <cerrno>
#include <limits>

#include "platform/error.h"
#include "tables/bytes.h"

namespace zol::tables {
namespace {

constexpr size_t kHeaderSize = 512;
constexpr size_t kBlockSizeOffset = 6;
constexpr size_t kPrefixSize = 8;
constexpr std::uint32_t kTextType = 1;

}  // namespace

MemoFile MemoFile::Create(const Path& path, std::uint16_t block_size, const Stamp& stamp) {
  std::string header(kHeaderSize, '\0');
  // The first block behind the header: 8 for blocks of 64 bytes, 512 for blocks of 1. `block_size`
  // must not be 0.
  StoreBig<std::uint32_t>(&header[0], (kHeaderSize + block_size - 1) / block_size);
  StoreBig<std::uint16_t>(&header[kBlockSizeOffset], block_size);
  PutStamp(header, StampPlace::Memo, stamp);
  platform::File file(path, platform::File::Mode::Always);
  file.Overwrite(header);
  return MemoFile(std::move(file));
}

MemoFile::MemoFile(const Path& path, platform::File::Mode mode)
    : MemoFile(platform::File(path, mode)) {}

MemoFile::MemoFile(platform::File file) : file_(std::move(file)), mapping_(file_) {
  if (mapping_.bytes().size() >= kHeaderSize) {
    block_size_ = LoadBig<std::uint16_t>(&mapping_.bytes()[kBlockSizeOffset]);
  }
  // Still 0 when the file is too short for a header, so one test covers both cases.
  if (block_size_ == 0) throw Error(file_.path(), Reason::NotAMemoFile);
}

std::string_view MemoFile::Read(std::uint32_t block) const {
  if (block == 0) return {};
  const std::string_view bytes = mapping_.bytes();
  const std::uint64_t offset = std::uint64_t{block} * block_size_;
  // Rejects blocks inside the header, such as 1 to 7 with blocks of 64 bytes, and makes sure that
  // the length can be loaded. The 64-bit sums cannot overflow.
  if (offset >= kHeaderSize && offset + kPrefixSize <= bytes.size()) {
    const std::uint32_t length = LoadBig<std::uint32_t>(&bytes[offset + 4]);
    if (offset + kPrefixSize + length <= bytes.size()) {
      return bytes.substr(offset + kPrefixSize, length);
    }
  }
  throw Error(file_.path(), Reason::MemoOutsideFile);
}

bool MemoFile::Holds(std::uint32_t block, std::string_view text) const {
  // The size test keeps `Read` from throwing for a block past the mapping, such as a memo that
  // still awaits `Flush`.
  return std::uint64_t{block} * block_size_ < mapping_.bytes().size() && Read(block) == text;
}

std::uint32_t MemoFile::Add(std::string_view text) {
  if (text.empty()) return 0;
  // With blocks of 64 bytes, a file of 700 bytes and nothing pending, a text of 100 bytes gets
  // block 11 and takes two blocks, so the next memo gets 13.
  const std::uint64_t block = WholeBlocks(mapping_.bytes().size()) + WholeBlocks(pending_.size());
  const std::uint64_t blocks = WholeBlocks(kPrefixSize + text.size());
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint32_t>::max();
  // The second test is needed with larger blocks, where a text too long for its 32-bit length
  // could still have a valid block number.
  if (block + blocks > kMost || text.size() > kMost) {
    throw Error(file_.path(), Reason::MemoFileFull, EFBIG);
  }
  const size_t start = pending_.size();
  pending_.resize(start + blocks * block_size_);
  StoreBig<std::uint32_t>(&pending_[start], kTextType);
  StoreBig<std::uint32_t>(&pending_[start + 4], text.size());
  text.copy(&pending_[start + kPrefixSize], text.size());
  return block;
}

void MemoFile::Flush() {
  if (pending_.empty()) return;
  const std::uint64_t first_block = WholeBlocks(mapping_.bytes().size());
  file_.WriteAt(first_block * block_size_, pending_);
  char next_free[4];
  StoreBig<std::uint32_t>(next_free, first_block + WholeBlocks(pending_.size()));
  file_.WriteAt(0, {next_free, sizeof next_free});
  mapping_ = platform::Mapping(file_);
  // Must go along with the new mapping, as `Add` sums the sizes of both.
  pending_.clear();
}

std::uint64_t MemoFile::WholeBlocks(std::uint64_t bytes) const {
  return (bytes + block_size_ - 1) / block_size_;
}

}  // namespace zol::tables
