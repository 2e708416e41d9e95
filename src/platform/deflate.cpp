/*
 * Packs a buffer in blocks of 128 KiB that are deflated separately and joined into one raw stream,
 * and unpacks such a stream piece by piece. `RunInOrder` has packers fill their own buffers, and
 * the second callback merges the checksums and passes the pieces on in stream order. A packer
 * keeps its zlib state for the next block.
 */
#include "platform/deflate.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/parallel.h"

namespace zol::platform {
namespace {

constexpr size_t kBlockSize = 128 << 10;
// Deflate refers back 32 KiB at most, so a block needs no more of what precedes it.
constexpr size_t kWindowSize = size_t{1} << MAX_WBITS;

const Bytef* DataOf(std::string_view bytes) { return reinterpret_cast<const Bytef*>(bytes.data()); }

/// Deflates one block after another. Each ends on a whole byte and knows the window before it, so
/// the blocks join into a stream that is hardly longer than one made in a single pass.
class BlockPacker {
 public:
  BlockPacker() = default;
  // zlib's state points back to its `z_stream`, so a copy would not work and would free the state
  // twice.
  BlockPacker(const BlockPacker&) = delete;
  BlockPacker& operator=(const BlockPacker&) = delete;
  ~BlockPacker() { deflateEnd(&stream_); }

  void Pack(std::string_view bytes, size_t offset, int level) {
    const std::string_view block = bytes.substr(offset, kBlockSize);
    const bool is_last = offset + block.size() == bytes.size();
    Start(level);
    // The unpacker has these bytes by then, so references into them resolve. The block at 131072
    // gets the bytes from 98304 on; the first block gets none. This must follow `Start`, as a
    // reset forgets the dictionary.
    if (const size_t known = std::min(offset, kWindowSize); known > 0) {
      deflateSetDictionary(&stream_, DataOf(bytes) + offset - known, known);
    }
    constexpr size_t kFlushMarkSize = 16;
    // `deflateBound` reckons with `Z_FINISH`; a sync flush adds an empty stored block, which needs
    // the extra room.
    packed_.resize(deflateBound(&stream_, block.size()) + kFlushMarkSize);
    stream_.next_in = DataOf(block);
    stream_.avail_in = block.size();
    stream_.next_out = reinterpret_cast<Bytef*>(packed_.data());
    stream_.avail_out = packed_.size();
    // Only the last block may carry the end mark, or an unpacker would stop early. Room left over
    // afterwards shows that the flush was complete.
    const int result = deflate(&stream_, is_last ? Z_FINISH : Z_SYNC_FLUSH);
    if (result != (is_last ? Z_STREAM_END : Z_OK) || stream_.avail_out == 0) {
      throw std::logic_error("a deflated block outgrew its bound");
    }
    packed_.resize(packed_.size() - stream_.avail_out);
    size_ = block.size();
    checksum_ = crc32(0, DataOf(block), block.size());
  }

  std::string_view packed() const { return packed_; }
  size_t size() const { return size_; }
  uLong checksum() const { return checksum_; }

 private:
  void Start(int level) {
    // A reset keeps the level of the first call, so one packer must be given the same level
    // throughout. The negative window size asks for a raw stream without header or checksum.
    const int result = stream_.state != nullptr
                           ? deflateReset(&stream_)
                           : deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                                          Z_DEFAULT_STRATEGY);
    if (result != Z_OK) throw std::bad_alloc();
  }

  z_stream stream_{};
  std::string packed_;
  size_t size_ = 0;
  uLong checksum_ = 0;
};

}  // namespace

std::uint32_t Deflate(std::string_view bytes, int level,
                      const std::function<void(std::string_view, size_t)>& take) {
  // 300000 bytes make 3 blocks, the last of 37856. Empty input still makes one, because even an
  // empty stream needs its end mark.
  const size_t blocks = std::max<size_t>(1, (bytes.size() + kBlockSize - 1) / kBlockSize);
  uLong checksum = 0;
  RunInOrder<BlockPacker>(
      blocks,
      [&](size_t block, BlockPacker& packer) { packer.Pack(bytes, block * kBlockSize, level); },
      [&](size_t, const BlockPacker& packer) {
        // Combining depends on the order and on the unpacked size of the later part.
        checksum = crc32_combine(checksum, packer.checksum(), packer.size());
        take(packer.packed(), packer.size());
        return true;
      });
  return checksum;
}

bool Inflate(std::string_view packed, const std::function<void(std::string_view)>& take) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
  std::string piece(kBlockSize, '\0');
  int result = Z_OK;
  while (result == Z_OK) {
    const size_t offered = std::min(packed.size(), kBlockSize);
    stream.next_in = DataOf(packed);
    stream.avail_in = offered;
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = piece.size();
    // When the input runs out before the end mark, no progress is possible and the result is
    // `Z_BUF_ERROR`, which ends the loop. `take` may have received pieces by then, so a caller
    // must not rely on them before the return value is known.
    result = inflate(&stream, Z_NO_FLUSH);
    // Input that zlib did not consume is offered again in the next round.
    packed.remove_prefix(offered - stream.avail_in);
    take({piece.data(), piece.size() - stream.avail_out});
  }
  return result == Z_STREAM_END;
}

}  // namespace zol::platform
