/*
 * Compresses sorted keys into fixed-size leaf pages. Entries of a fixed size grow upward from the
 * page header, while the key bytes that cannot be left out grow downward from the page end; a leaf
 * is full when the two would meet. Both `Add` methods work out what a key shares with the one
 * before and how much padding ends it, and `Store` does the packing. `Finish` must come last,
 * since a leaf gets its header and its row in `last_entries` only on closing.
 */
#include "tables/leaf_packer.h"

#include <algorithm>
#include <bit>

#include "tables/index_format.h"

namespace zol::tables {

using namespace cdx;

// A count runs from 0 to the key length and takes `count_bits_` bits. For keys of 10 bytes and
// 1000000 records that is 4 bits; 20 + 8 bits round up to an entry of 4 bytes, which leaves 24
// bits for the record. `last_key_` has at least eight bytes because the numeric `Add` loads and
// stores that many.
LeafPacker::LeafPacker(size_t key_length, KeyType key_type, RecordNumber most_record, PageRun& run)
    : key_length_(key_length),
      padding_(static_cast<char>(key_type)),
      count_bits_(std::bit_width(key_length)),
      entry_size_(std::max<int>(3, (std::bit_width(most_record) + 2 * count_bits_ + 7) / 8)),
      record_bits_(entry_size_ * 8 - 2 * count_bits_),
      run_(run),
      last_key_(std::max(key_length, sizeof(std::uint64_t)), '\0') {
  run_.pages.clear();
  run_.last_entries.clear();
  OpenLeaf();
}

void LeafPacker::Add(const char* key, RecordNumber record) {
  const size_t shared = std::mismatch(key, key + key_length_, last_key_.data()).first - key;
  // For a key of nothing but padding the search gives `npos`, which the addition wraps to 0.
  const size_t filled = std::string_view(key, key_length_).find_last_not_of(padding_) + 1;
  Store(key, shared, key_length_ - filled, record);
  // Only after `Store`, which may close the full leaf and then needs the previous key as that
  // leaf's last.
  std::copy_n(key, key_length_, last_key_.data());
}

void LeafPacker::Add(std::uint64_t key, RecordNumber record) {
  const std::uint64_t all_padding = 0x0101010101010101U * static_cast<unsigned char>(padding_);
  const size_t shared = std::countl_zero(key ^ LoadBig<std::uint64_t>(last_key_.data())) / 8;
  // The shift brings the key's last byte to the bottom, where padding bytes have become zero. An
  // all-padding key counts as 8 and is cut to the key length below.
  const size_t trail = std::countr_zero((key ^ all_padding) >> (64 - 8 * key_length_)) / 8;
  char bytes[sizeof key];
  StoreBig<std::uint64_t>(bytes, key);
  Store(bytes, shared, std::min(trail, key_length_), record);
  StoreBig<std::uint64_t>(last_key_.data(), key);
}

[[gnu::always_inline]] inline void LeafPacker::Store(const char* key, size_t shared, size_t trail,
                                                     RecordNumber record) {
  // Shared bytes never reach into the padding of this key or of the one before.
  size_t duplicate = std::min(shared, key_length_ - std::max(trail, last_trail_));
  if (entries_end_ + entry_size_ + (key_length_ - duplicate - trail) > rests_start_) {
    CloseLeaf();
    OpenLeaf();
    duplicate = 0;
  }
  char* rest = page_ + rests_start_;
  for (size_t i = key_length_ - trail; i > duplicate;) *--rest = key[--i];
  rests_start_ = rest - page_;

  // Stored as eight bytes that end with the entry, the first of which keep what they held.
  const std::uint64_t entry = record | (duplicate | trail << count_bits_) << record_bits_;
  const int entry_bits = entry_size_ * 8;
  const std::uint64_t before = LoadLittle<std::uint64_t>(page_ + entries_end_ - 8);
  entries_end_ += entry_size_;
  StoreLittle<std::uint64_t>(page_ + entries_end_ - 8,
                             before >> entry_bits | entry << (64 - entry_bits));
  last_trail_ = trail;
  last_record_ = record;
}

void LeafPacker::Finish() { CloseLeaf(); }

void LeafPacker::OpenLeaf() {
  run_.pages.append(kPageSize, '\0');
  // Growing the string may move it, so the pointer is taken anew for each leaf.
  page_ = &run_.pages[run_.pages.size() - kPageSize];
  entries_end_ = kEntriesAt;
  rests_start_ = kPageSize;
  last_trail_ = key_length_;  // So the first key of a leaf shares nothing.
}

void LeafPacker::CloseLeaf() {
  page_[0] = kLeafAttribute;
  StoreLittle<std::uint16_t>(page_ + kKeyCountAt, (entries_end_ - kEntriesAt) / entry_size_);
  StoreLittle<std::uint16_t>(page_ + kFreeBytesAt, rests_start_ - entries_end_);
  StoreLittle<std::uint32_t>(page_ + kRecordMaskAt, (std::uint64_t{1} << record_bits_) - 1);
  page_[kDuplicateMaskAt] = page_[kTrailMaskAt] = static_cast<char>((1 << count_bits_) - 1);
  page_[kRecordBitsAt] = static_cast<char>(record_bits_);
  page_[kDuplicateBitsAt] = page_[kTrailBitsAt] = static_cast<char>(count_bits_);
  page_[kEntrySizeAt] = static_cast<char>(entry_size_);

  char record[4];
  StoreBig<std::uint32_t>(record, last_record_);
  run_.last_entries.append(last_key_, 0, key_length_).append(record, sizeof record);
}

}  // namespace zol::tables
