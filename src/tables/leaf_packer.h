#pragma once

#include <cstdint>
#include <string>

#include "tables/field.h"
#include "tables/key.h"

namespace zol::tables {

/// Pages of one level of a tree, in key order, before they have their place in the file.
struct PageRun {
  std::string pages;
  std::string last_entries;  ///< For each page its last key and that key's record (big-endian).
};

/// Packs entries, given in key order, into full leaves.
class LeafPacker {
 public:
  /// `run` is emptied and receives the leaves. No record number may exceed `most_record`.
  LeafPacker(size_t key_length, KeyType key_type, RecordNumber most_record, PageRun& run);

  void Add(const char* key, RecordNumber record);
  /// The same for a key of at most eight bytes, held in the top bytes of a number.
  void Add(std::uint64_t key, RecordNumber record);

  /// Closes the last leaf. Without any entry, that is an empty one.
  void Finish();

 private:
  void OpenLeaf();
  void CloseLeaf();
  /// `shared` is the number of leading bytes that the key has in common with `last_key_`.
  void Store(const char* key, size_t shared, size_t trail, RecordNumber record);

  const size_t key_length_;
  const char padding_;
  const int count_bits_;  ///< Of the duplicate count, and of the trail count too.
  const int entry_size_;
  const int record_bits_;
  PageRun& run_;

  char* page_ = nullptr;
  size_t entries_end_ = 0;
  size_t rests_start_ = 0;
  std::string last_key_;
  size_t last_trail_ = 0;
  RecordNumber last_record_ = 0;
};

}  // namespace zol::tables
