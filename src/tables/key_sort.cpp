/*
 * Sorts a table's keys in two stages, shared work in the constructor and the rest in `Bucket`. The
 * constructor samples bounds and tests whether the keys already ascend; if not, `Distribute`
 * reorders each chunk by bucket and `Hold` stores it at the chunk's own position. `Bucket` then
 * fetches its piece of every chunk and sorts them together, or reads the keys anew when nothing
 * was held. The bounds, starts and held entries are written only during construction, so `Bucket`
 * can run on several threads, each with its own `Buffers`.
 */
#include "tables/key_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <random>

#include "platform/parallel.h"
#include "tables/bytes.h"

namespace zol::tables {
namespace {

using Entry = KeySort::Entry;

/// Small enough for the cache; it grows with the root of the table's size, so that the pieces that
/// a bucket is gathered from keep their size.
size_t ChunkSize(RecordNumber records) {
  // The floor of 32768 applies up to 4194304 records. Beyond that, 100 million records give 625
  // chunks of 160000, so a bucket takes about 256 entries from each chunk.
  return std::max<size_t>(32 << 10, static_cast<size_t>(16 * std::sqrt(records)));
}

std::span<char> BytesOf(std::span<Entry> entries) {
  return {reinterpret_cast<char*>(entries.data()), entries.size_bytes()};
}

/// A stable radix sort by key that passes over the bits in which all keys agree.
void SortByKey(std::vector<Entry>& entries, std::vector<Entry>& spare) {
  // Equal keys must come in record order: the passes below look at keys alone and merely keep that
  // order.
  if (std::is_sorted(entries.begin(), entries.end())) return;
  std::uint64_t varying = 0;
  for (const Entry& entry : entries) varying |= entry.key ^ entries.front().key;

  constexpr std::uint64_t kDigit = (1 << 11) - 1;
  spare.resize(entries.size());
  while (varying != 0) {
    // Each pass takes 11 bits from the lowest one that still varies, so the less significant
    // digits come first, as a radix sort of stable passes needs. Keys that differ throughout bits
    // 32 to 52 take two passes, at shifts 32 and 43.
    const int shift = std::countr_zero(varying);
    varying &= ~(kDigit << shift);
    std::array<std::uint32_t, kDigit + 1> next{};
    for (const Entry& entry : entries) ++next[entry.key >> shift & kDigit];
    std::exclusive_scan(next.begin(), next.end(), next.begin(), 0U);
    for (const Entry& entry : entries) spare[next[entry.key >> shift & kDigit]++] = entry;
    entries.swap(spare);
  }
}

}  // namespace

// `make_keys` is kept by reference and may be called again by `Bucket`, so it must outlive the
// sort.
KeySort::KeySort(RecordNumber records, size_t key_length, const KeyMaker& make_keys,
                 const Path& scratch_folder, const std::function<void(size_t records)>& progress,
                 size_t memory_limit)
    : records_(records),
      key_length_(key_length),
      make_keys_(make_keys),
      chunk_size_(ChunkSize(records)) {
  const size_t chunks = (records + chunk_size_ - 1) / chunk_size_;
  // With one chunk or none there are no bounds, and the single bucket is read and sorted when
  // asked for.
  if (chunks <= 1) return;
  ChooseBounds(chunks);
  in_order_ = InRecordOrder(chunks);
  if (in_order_) return;

  // Sized before the chunks are distributed, so that each `Distribute` fills an element of its own
  // and none of them moves.
  starts_.resize(chunks);
  if (size_t{records} * sizeof(Entry) <= memory_limit) {
    held_.resize(records);
  } else {
    scratch_ = platform::File::Scratch(scratch_folder);
  }
  platform::RunInOrder<Buffers>(
      chunks, [this](size_t chunk, Buffers& buffers) { Distribute(chunk, buffers); },
      [&](size_t chunk, Buffers& buffers) {
        Hold(chunk * chunk_size_, buffers.spare);
        progress(buffers.spare.size());
        return true;
      });
}

std::span<const Entry> KeySort::Bucket(size_t bucket, Buffers& buffers) const {
  std::vector<Entry>& entries = buffers.entries;
  if (in_order_) {
    // Between its bounds lie just the records between theirs.
    const RecordNumber after = bucket == 0 ? 0 : bounds_[bucket - 1].record;
    // A bound belongs to the bucket it closes. With bounds at records 700 and 1500, bucket 1 reads
    // 800 records from 701 on.
    const RecordNumber last = bucket == bounds_.size() ? records_ : bounds_[bucket].record;
    ReadEntries(after + 1, last - after, buffers);
    return entries;
  }
  if (starts_.empty()) {
    ReadEntries(1, records_, buffers);
  } else {
    size_t size = 0;
    for (const auto& starts : starts_) size += starts[bucket + 1] - starts[bucket];
    entries.resize(size);
    // Chunk after chunk is record order, which the stable sort keeps among equal keys.
    std::span<Entry> free = entries;
    for (size_t chunk = 0; chunk < starts_.size(); ++chunk) {
      const size_t start = starts_[chunk][bucket];
      const size_t count = starts_[chunk][bucket + 1] - start;
      Fetch(chunk * chunk_size_ + start, free.first(count));
      free = free.subspan(count);
    }
  }
  SortByKey(entries, buffers.spare);
  return entries;
}

void KeySort::Hold(size_t at, std::span<const Entry> entries) {
  // Entries are held only when there is more than one chunk, so an empty `held_` means that the
  // scratch file is in use.
  if (!held_.empty()) {
    std::ranges::copy(entries, held_.begin() + at);
    return;
  }
  const auto* bytes = reinterpret_cast<const char*>(entries.data());
  scratch_.WriteAt(at * sizeof(Entry), {bytes, entries.size_bytes()});
}

void KeySort::Fetch(size_t at, std::span<Entry> entries) const {
  if (!held_.empty()) {
    std::ranges::copy(std::span(held_).subspan(at, entries.size()), entries.begin());
    return;
  }
  scratch_.ReadAt(at * sizeof(Entry), BytesOf(entries));
}

void KeySort::ReadEntries(RecordNumber first, size_t count, Buffers& buffers) const {
  // Each key is loaded as eight bytes whatever its length; the extra room keeps the load of the
  // last key inside the buffer.
  buffers.keys.resize(count * key_length_ + sizeof(std::uint64_t));
  make_keys_(first, count, buffers.keys.data());
  buffers.entries.resize(count);
  // Clears what the load took from the key that follows. A length of 4 gives 0xFFFFFFFF00000000.
  // The length must be 1 to 8, as a shift by 64 is undefined.
  const std::uint64_t mask = ~std::uint64_t{0} << (64 - 8 * key_length_);
  const char* key = buffers.keys.data();
  for (Entry& entry : buffers.entries) {
    entry = {LoadBig<std::uint64_t>(key) & mask, first++};
    key += key_length_;
  }
}

bool KeySort::InRecordOrder(size_t chunks) const {
  struct Piece {
    Buffers buffers;
    bool in_order = false;
  };
  std::uint64_t last_key = 0;
  // It stops at the first chunk that is out of order, which for most keys is the first one.
  return platform::RunInOrder<Piece>(
      chunks,
      [this](size_t chunk, Piece& piece) {
        const size_t first = chunk * chunk_size_;
        ReadEntries(first + 1, std::min(chunk_size_, records_ - first), piece.buffers);
        const std::vector<Entry>& entries = piece.buffers.entries;
        piece.in_order = std::is_sorted(entries.begin(), entries.end());
      },
      [&](size_t chunk, Piece& piece) {
        const std::vector<Entry>& entries = piece.buffers.entries;
        // Equal keys on both sides of a chunk border are in order, because the later chunk has the
        // higher records.
        if (!piece.in_order || (chunk > 0 && entries.front().key < last_key)) return false;
        last_key = entries.back().key;
        return true;
      });
}

void KeySort::ChooseBounds(size_t buckets) {
  constexpr size_t kSamplesPerBucket = 16;
  // One record at random from each stretch: a log repeats itself, so fixed steps could miss much.
  // The seed is fixed, so the same table always gives the same file.
  std::minstd_rand random;
  // More than one chunk means at least 32769 records, so a stretch is never empty. 100000 records
  // in 4 buckets give 64 stretches of 1562.
  const size_t stretch = records_ / (buckets * kSamplesPerBucket);
  std::vector<Entry> sample;
  Buffers buffers;
  for (size_t i = 0; i < buckets * kSamplesPerBucket; ++i) {
    ReadEntries(1 + i * stretch + random() % stretch, 1, buffers);
    sample.push_back(buffers.entries.front());
  }
  std::sort(sample.begin(), sample.end());
  // The samples are all different records, so the bounds strictly ascend. With 4 buckets they are
  // the elements 15, 31 and 47 of the 64 sorted samples.
  for (size_t i = 1; i < buckets; ++i) bounds_.push_back(sample[i * kSamplesPerBucket - 1]);
}

void KeySort::Distribute(size_t chunk, Buffers& buffers) {
  const size_t first = chunk * chunk_size_;
  ReadEntries(first + 1, std::min(chunk_size_, records_ - first), buffers);

  const std::vector<Entry>& entries = buffers.entries;
  buffers.buckets.resize(entries.size());
  std::vector<std::uint32_t> next(buckets() + 1);
  size_t bucket = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Neighbouring records mostly fall into the same bucket.
    if ((bucket > 0 && !(bounds_[bucket - 1] < entries[i])) ||
        (bucket < bounds_.size() && bounds_[bucket] < entries[i])) {
      // Finds the first bound that is not below the entry, so an entry equal to a bound goes into
      // the bucket which that bound closes.
      bucket = std::lower_bound(bounds_.begin(), bounds_.end(), entries[i]) - bounds_.begin();
    }
    buffers.buckets[i] = bucket;
    ++next[bucket];
  }
  // The element past the last bucket counted nothing and now becomes the chunk's size: counts of
  // 3, 0, 5 and 0 turn into starts of 0, 3, 3 and 8.
  std::exclusive_scan(next.begin(), next.end(), next.begin(), 0U);
  // Copied here because the loop below advances `next` as it places the entries.
  starts_[chunk] = next;

  buffers.spare.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    buffers.spare[next[buffers.buckets[i]]++] = entries[i];
}

}  // namespace zol::tables
