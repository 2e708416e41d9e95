#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/file.h"
#include "tables/field.h"

namespace zol::tables {

/// Writes the keys of `count` records from `first` on, one after the other, to `keys`. It is called
/// from several threads at once.
using KeyMaker = std::function<void(RecordNumber first, size_t count, char* keys)>;

/// Sorts the keys of a table, of at most eight bytes each, on all cores and in flat memory.
///
/// A random sample gives the bounds of buckets of about equal size. The records are then read in
/// chunks; each chunk is ordered by bucket and held, in memory when all of them fit into
/// `memory_limit` bytes and otherwise in a scratch file. A bucket is gathered from all chunks and
/// sorted on its own when it is asked for. A bound is a key together with a record, so even a key
/// that most records share is spread over many buckets. Keys that come in record order already, as
/// those of an id do, are neither held nor sorted: a bucket is then the records between those of
/// its bounds, read when it is asked for.
class KeySort {
 public:
  struct [[gnu::packed]] Entry {
    std::uint64_t key;  ///< In the top bytes.
    RecordNumber record;

    bool operator<(const Entry& other) const {
      return key != other.key ? key < other.key : record < other.record;
    }
  };

  /// What a thread needs while it works, kept from one bucket to the next.
  struct Buffers {
    std::vector<Entry> entries;
    std::vector<Entry> spare;
    std::vector<char> keys;
    std::vector<std::uint16_t> buckets;
  };

  /// What a sort may hold in memory. A larger one goes through a scratch file, so that memory stays
  /// flat however large the table.
  static constexpr size_t kMemoryLimit = 128 << 20;

  /// Reads all keys. `progress` is told on the calling thread of the records of each piece that is
  /// read, unless they are so few, or so well in order, that they are read only when their bucket
  /// is asked for.
  KeySort(RecordNumber records, size_t key_length, const KeyMaker& make_keys,
          const Path& scratch_folder, const std::function<void(size_t records)>& progress,
          size_t memory_limit = kMemoryLimit);

  size_t buckets() const { return bounds_.size() + 1; }

  /// The entries of one bucket, ordered by key and record. Threads may ask at once.
  std::span<const Entry> Bucket(size_t bucket, Buffers& buffers) const;

 private:
  void ReadEntries(RecordNumber first, size_t count, Buffers& buffers) const;
  bool InRecordOrder(size_t chunks) const;
  void ChooseBounds(size_t buckets);
  void Distribute(size_t chunk, Buffers& buffers);
  /// Keeps or fetches the entries from `at` on, counted over all chunks.
  void Hold(size_t at, std::span<const Entry> entries);
  void Fetch(size_t at, std::span<Entry> entries) const;

  const RecordNumber records_;
  const size_t key_length_;
  const KeyMaker& make_keys_;
  const size_t chunk_size_;

  std::vector<Entry> bounds_;  ///< The greatest entry of each bucket but the last.
  /// For each chunk, where each bucket starts within it, and at last its size; none when the keys
  /// are in record order.
  std::vector<std::vector<std::uint32_t>> starts_;
  bool in_order_ = false;
  std::vector<Entry> held_;  ///< All entries, when they fit into memory; else in `scratch_`.
  platform::File scratch_;
};

}  // namespace zol::tables
