#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mapping.h"
#include "platform/reason.h"
#include "tables/field.h"
#include "tables/key.h"

namespace zol::tables {

/// The keys from `low` to `high`, both included. A bound shorter than the keys is compared with
/// their beginnings, so an empty one is no bound.
struct KeyRange {
  std::string low;
  std::string high;

  static KeyRange Prefix(const std::string& prefix) { return {prefix, prefix}; }
};

enum class Direction { Ascending, Descending };

struct IndexEntry {
  std::string_view key;  ///< Valid until the scan moves on.
  RecordNumber record;
};

class TagScan;

/// One order of a table's records. Cheap to copy; it keeps its file mapped. A damaged index throws
/// `Error` when the damage is met.
class Tag {
 public:
  size_t key_length() const { return key_length_; }

  /// For one pass with a range-based `for`.
  TagScan Scan(KeyRange range = {}, Direction direction = Direction::Ascending) const;
  /// The record of the first key that begins with `prefix`.
  std::optional<RecordNumber> Seek(const std::string& prefix) const;

 private:
  friend class Index;
  friend class TagScan;

  struct MappedFile {
    Path path;
    platform::Mapping mapping;
  };

  Tag(std::shared_ptr<const MappedFile> file, std::uint32_t header, KeyType key_type);
  const char* Page(std::uint32_t offset) const;
  [[noreturn]] void Damaged(Reason how) const;

  std::shared_ptr<const MappedFile> file_;
  KeyType key_type_;
  std::uint32_t root_ = 0;
  size_t key_length_ = 0;
};

/// A walk over the entries of a tag within a range, a leaf at a time.
class TagScan {
 public:
  class Iterator {
   public:
    explicit Iterator(TagScan& scan) : scan_(&scan) {}
    IndexEntry operator*() const { return scan_->EntryAt(scan_->position_); }
    void operator++() { scan_->Advance(); }
    bool operator==(std::default_sentinel_t) const { return scan_->position_ == scan_->stop_; }

   private:
    TagScan* scan_;
  };

  TagScan(Tag tag, KeyRange range, Direction direction);

  Iterator begin() { return Iterator(*this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  IndexEntry EntryAt(size_t index) const {
    return {{keys_.data() + index * tag_.key_length_, tag_.key_length_}, records_[index]};
  }
  void Advance() {
    position_ += step_;
    if (position_ == stop_) EnterNextLeaf();
  }

  std::uint32_t FindFirstLeaf() const;
  void EnterNextLeaf();
  void DecodeLeaf(const char* page);
  bool IsBelow(std::string_view key) const;
  bool IsAbove(std::string_view key) const;

  Tag tag_;
  KeyRange range_;
  int step_;  ///< 1 or -1.

  std::uint32_t leaf_;       ///< The page that was decoded last.
  std::uint32_t next_leaf_;  ///< No page once the end of the range was seen.
  size_t leaves_left_;       ///< No walk visits more leaves than the file has pages.
  std::string keys_;
  std::vector<RecordNumber> records_;
  int position_ = 0;
  int stop_ = 0;
};

/// A compound index file, mapped for reading. Throws `Error`.
class Index {
 public:
  explicit Index(const Path& path);

  std::vector<std::string> TagNames() const;
  std::optional<Tag> Find(std::string_view name, KeyType key_type) const;

 private:
  Tag directory_;
};

}  // namespace zol::tables
