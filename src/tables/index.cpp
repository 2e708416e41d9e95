/*
 * Reads the tags of a compound index through B-trees in a mapped file. `Index` treats the
 * directory as a tag whose header is at offset 0; `Find` seeks a name there and takes the record
 * number it gets as the offset of that tag's header. A `TagScan` descends from the root to the
 * first leaf of its range, then follows the sibling links. It decodes one leaf at a time into
 * `keys_` and `records_`, where `position_` and `stop_` bound what the iterator hands out.
 */
#include "tables/index.h"

#include "platform/error.h"
#include "platform/strings.h"
#include "tables/index_format.h"

namespace zol::tables {
namespace {

using namespace cdx;

/// Even with two children to a page, no tree in a file of 4 GiB is this deep.
constexpr int kMostLevels = 64;

size_t KeyCount(const char* page) { return LoadLittle<std::uint16_t>(page + kKeyCountAt); }
bool IsLeaf(const char* page) { return (page[0] & kLeafAttribute) != 0; }
// `bits` must be below 64 for the shift to be defined; `DecodeLeaf` ensures this by refusing
// entries of more than 7 bytes.
std::uint64_t LowBits(std::uint64_t value, int bits) {
  return value & ~(~std::uint64_t{0} << bits);
}

}  // namespace

Tag::Tag(std::shared_ptr<const MappedFile> file, std::uint32_t header, KeyType key_type)
    : file_(std::move(file)), key_type_(key_type) {
  const char* page = Page(header);
  root_ = LoadLittle<std::uint32_t>(page);
  key_length_ = LoadLittle<std::uint16_t>(page + kKeyLengthAt);
  if (page[kSignatureAt] == kBitmapSignature) throw Error(file_->path, Reason::BitmapTag);
  if ((page[kOptionsAt] & kCompoundOptions) != kCompoundOptions || key_length_ == 0 ||
      key_length_ > kMostKeyLength) {
    Damaged(Reason::TagHeaderNotValid);
  }
}

TagScan Tag::Scan(KeyRange range, Direction direction) const {
  return {*this, std::move(range), direction};
}

// The same text serves as both bounds. With "AB", the key "ABC" is not below the low bound, and
// its first two bytes are not above the high one.
std::optional<RecordNumber> Tag::Seek(const std::string& prefix) const {
  for (const IndexEntry entry : Scan(KeyRange::Prefix(prefix))) return entry.record;
  return std::nullopt;
}

const char* Tag::Page(std::uint32_t offset) const {
  const std::string_view bytes = file_->mapping.bytes();
  if (offset % kPageSize != 0 || offset + kPageSize > bytes.size()) {
    Damaged(Reason::PageOutsideFile);
  }
  return &bytes[offset];
}

void Tag::Damaged(Reason how) const {
  throw Error(file_->path, Reason::IndexDamaged, {.reason = how});
}

// The order of the members matters: `FindFirstLeaf` runs while they are initialised and needs
// `tag_`, `range_` and `step_` to be set already.
TagScan::TagScan(Tag tag, KeyRange range, Direction direction)
    : tag_(std::move(tag)),
      range_(std::move(range)),
      step_(direction == Direction::Ascending ? 1 : -1),
      leaf_(kNoPage),
      next_leaf_(FindFirstLeaf()),
      leaves_left_(tag_.file_->mapping.bytes().size() / kPageSize) {
  EnterNextLeaf();
}

bool TagScan::IsBelow(std::string_view key) const { return key < range_.low; }

bool TagScan::IsAbove(std::string_view key) const {
  return key.substr(0, range_.high.size()) > range_.high;
}

std::uint32_t TagScan::FindFirstLeaf() const {
  const size_t key_length = tag_.key_length_;
  const size_t entry_size = key_length + kChildLinkSize;
  std::uint32_t offset = tag_.root_;
  for (int level = 0; level < kMostLevels; ++level) {
    const char* page = tag_.Page(offset);
    if (IsLeaf(page)) return offset;
    const size_t children = KeyCount(page);
    if (children == 0 || kChildrenAt + children * entry_size > kPageSize) {
      tag_.Damaged(Reason::WrongKeyCount);
    }
    // Each child is known by its last key: take the first that reaches the bound, or the last.
    const char* entry = page + kChildrenAt;
    // With last keys D, H and M, an ascending scan from E takes the second child. A descending
    // scan from H takes the third, because keys that begin with H may continue past the child that
    // ends with H.
    for (size_t i = 1; i < children; ++i, entry += entry_size) {
      const std::string_view last_key(entry, key_length);
      if (step_ > 0 ? !IsBelow(last_key) : IsAbove(last_key)) break;
    }
    offset = LoadBig<std::uint32_t>(entry + key_length + 4);
  }
  tag_.Damaged(Reason::PagesInCircle);
}

void TagScan::EnterNextLeaf() {
  const bool ascending = step_ > 0;
  while (position_ == stop_ && next_leaf_ != kNoPage) {
    const char* page = tag_.Page(next_leaf_);
    const auto behind = LoadLittle<std::uint32_t>(page + (ascending ? kLeftAt : kRightAt));
    // The link back must name the leaf just left, except on the first leaf. Together with the
    // countdown this ends a walk over links that form a circle.
    if (leaves_left_-- == 0 || !IsLeaf(page) || (leaf_ != kNoPage && behind != leaf_)) {
      tag_.Damaged(Reason::LeavesLinkedWrongly);
    }
    leaf_ = next_leaf_;
    next_leaf_ = LoadLittle<std::uint32_t>(page + (ascending ? kRightAt : kLeftAt));
    DecodeLeaf(page);

    const int count = static_cast<int>(records_.size());
    int first = 0;
    int end = count;
    while (first < count && IsBelow(EntryAt(first).key)) ++first;
    while (end > first && IsAbove(EntryAt(end - 1).key)) --end;
    // An entry beyond the far bound means that no later leaf can hold a match.
    if (ascending ? end < count : first > 0) next_leaf_ = kNoPage;
    // With entries 1 to 3 of 5 in range, `first` is 1 and `end` is 4: ascending runs from 1 to
    // stop at 4, descending from 3 to stop at 0. With none in range both are equal, and the loop
    // goes on to the next leaf.
    position_ = ascending ? first : end - 1;
    stop_ = ascending ? end : first - 1;
  }
}

void TagScan::DecodeLeaf(const char* page) {
  const size_t key_length = tag_.key_length_;
  const size_t count = KeyCount(page);
  const int record_bits = static_cast<unsigned char>(page[kRecordBitsAt]);
  const int duplicate_bits = static_cast<unsigned char>(page[kDuplicateBitsAt]);
  const int trail_bits = static_cast<unsigned char>(page[kTrailBitsAt]);
  const int entry_size = static_cast<unsigned char>(page[kEntrySizeAt]);
  const size_t entries_end = kEntriesAt + count * entry_size;
  if (count > 0 && (entry_size == 0 || entry_size > 7 || entries_end > kPageSize ||
                    record_bits + duplicate_bits + trail_bits > entry_size * 8)) {
    tag_.Damaged(Reason::LeafNotValid);
  }

  records_.resize(count);
  // Each key starts out as padding, whose byte is the value of the key type, so trailing bytes
  // need no copying.
  keys_.assign(count * key_length, static_cast<char>(tag_.key_type_));
  size_t rest_start = kPageSize;
  for (size_t i = 0; i < count; ++i) {
    // Eight bytes that end with the entry: those before it are always within the page.
    const char* entry_end = page + kEntriesAt + (i + 1) * entry_size;
    const std::uint64_t entry = LoadLittle<std::uint64_t>(entry_end - 8) >> (64 - entry_size * 8);
    const size_t duplicate = LowBits(entry >> record_bits, duplicate_bits);
    const size_t trail = LowBits(entry >> (record_bits + duplicate_bits), trail_bits);
    // The first key has none before it to share bytes with, and the rests, growing downwards, must
    // not run into the entries.
    if (duplicate + trail > key_length || (i == 0 && duplicate > 0) ||
        entries_end + (key_length - duplicate - trail) > rest_start) {
      tag_.Damaged(Reason::KeyNotValid);
    }
    // For keys of 10 bytes, "AMOUNT" has a trail of 4 and its rest starts at 512 - 6 = 506. "AMT"
    // after it shares 2 and trails 7, so its rest is the one byte at 505.
    const size_t rest = key_length - duplicate - trail;
    rest_start -= rest;
    char* key = &keys_[i * key_length];
    if (duplicate > 0) std::memcpy(key, key - key_length, duplicate);
    std::memcpy(key + duplicate, page + rest_start, rest);
    records_[i] = static_cast<RecordNumber>(LowBits(entry, record_bits));
  }
}

Index::Index(const Path& path)
    : directory_(std::make_shared<const Tag::MappedFile>(Tag::MappedFile{
                     path, platform::Mapping(platform::File(path, platform::File::Mode::Read))}),
                 0, KeyType::Character) {}

std::vector<std::string> Index::TagNames() const {
  std::vector<std::string> names;
  for (const IndexEntry entry : directory_.Scan()) {
    names.emplace_back(platform::TrimRight(entry.key));
  }
  return names;
}

std::optional<Tag> Index::Find(std::string_view name, KeyType key_type) const {
  std::string key = platform::ToUpper(name);
  // Padded to the full key length, "NAME" cannot match a tag called "NAME2".
  if (key.size() < kTagNameLength) key.resize(kTagNameLength, ' ');
  const std::optional<RecordNumber> header = directory_.Seek(key);
  if (!header) return std::nullopt;
  return Tag(directory_.file_, *header, key_type);
}

}  // namespace zol::tables
