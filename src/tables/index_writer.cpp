/*
 * Builds a compound index in a temporary file, one tag at a time, and writes the directory last.
 * `AddTag` reserves a header and a root page, sorts the keys and packs them into leaves; `Tree`
 * places these and builds the levels above. `headers_` collects where each tag's header lies, and
 * `Commit` turns it into the directory, so every tag must be added before that. Space comes from
 * `Allocate`, which moves the end of the file, `size_`, forward.
 */
#include "tables/index_writer.h"

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "platform/error.h"
#include "platform/parallel.h"
#include "tables/index_format.h"
#include "tables/leaf_packer.h"

namespace zol::tables {
namespace {

using namespace cdx;

std::string FormatHeader(const TagDefinition& tag, std::uint32_t root, std::uint8_t options) {
  std::string header(kHeaderSize, '\0');
  StoreLittle<std::uint32_t>(&header[0], root);
  StoreLittle<std::uint16_t>(&header[kKeyLengthAt], tag.key_length);
  header[kOptionsAt] = kCompoundOptions | options | (tag.unique ? kUniqueOption : 0);
  header[kSignatureAt] = kTreeSignature;
  // The key expression comes first and the FOR expression, empty here, right behind it. "NAME"
  // gives a length of 5 with its NUL, so the filter is the single NUL at offset 5. Copying at most
  // 510 characters leaves room for both NULs in the page.
  const size_t length = tag.expression.copy(&header[kPageSize], kPageSize - 2) + 1;
  StoreLittle<std::uint16_t>(&header[kFilterOffsetAt], length);
  StoreLittle<std::uint16_t>(&header[kFilterLengthAt], 1);
  StoreLittle<std::uint16_t>(&header[kExpressionLengthAt], length);
  return header;
}

/// The interior pages above a level, from the entries (key, record, offset) of its pages.
PageRun PackChildren(std::string_view children, size_t key_length) {
  const size_t entry_size = key_length + kChildLinkSize;
  // Only whole entries go into a page: keys of 10 bytes make entries of 18, so 27 of them, or 486
  // bytes, fit into the 500 available.
  const size_t bytes_per_page = (kPageSize - kChildrenAt) / entry_size * entry_size;
  PageRun run;
  for (size_t at = 0; at < children.size(); at += bytes_per_page) {
    const std::string_view entries = children.substr(at, bytes_per_page);
    std::string page(kPageSize, '\0');
    StoreLittle<std::uint16_t>(&page[kKeyCountAt], entries.size() / entry_size);
    entries.copy(&page[kChildrenAt], entries.size());
    run.pages += page;
    // The child's offset is left out, because the level above needs the offset of this page
    // instead, which `Tree::Add` appends once it is known.
    run.last_entries += entries.substr(entries.size() - entry_size, key_length + 4);
  }
  return run;
}

/// For keys of any length, all in memory: the tags of the small tables.
PageRun SortAndPack(const TagDefinition& tag, RecordNumber records, const KeyMaker& make_keys) {
  std::string keys(records * tag.key_length, '\0');
  make_keys(1, records, keys.data());
  const auto key_of = [&](RecordNumber record) {
    return std::string_view(keys).substr((record - 1) * tag.key_length, tag.key_length);
  };
  std::vector<RecordNumber> order(records);
  std::iota(order.begin(), order.end(), 1);
  // A stable sort keeps equal keys in record order, so a unique tag keeps the lowest record of
  // each key.
  std::ranges::stable_sort(order, {}, key_of);
  const auto same_key = [&](RecordNumber a, RecordNumber b) { return key_of(a) == key_of(b); };
  if (tag.unique) order.erase(std::unique(order.begin(), order.end(), same_key), order.end());

  PageRun run;
  LeafPacker packer(tag.key_length, tag.key_type, records, run);
  for (const RecordNumber record : order) packer.Add(key_of(record).data(), record);
  packer.Finish();
  return run;
}

}  // namespace

/// Places the pages of one tree in the file, level by level from the leaves up. The pages of a
/// level lie side by side; the level that has only one is the root, which lies behind the header.
class IndexWriter::Tree {
 public:
  Tree(IndexWriter& writer, const TagDefinition& tag, std::uint32_t header, std::uint8_t options)
      : writer_(writer), key_length_(tag.key_length), root_(header + kHeaderSize) {
    file().WriteAt(header, FormatHeader(tag, root_, options));
  }

  /// `whole_level` says that these are all the pages of their level.
  void Add(PageRun& run, bool whole_level) {
    // A single page is the root only when its level has no others; it then goes into the page
    // reserved behind the header.
    const bool is_root = whole_level && run.pages.size() == kPageSize;
    const std::uint32_t start = is_root ? root_ : writer_.Allocate(run.pages.size());
    if (is_root) run.pages[0] |= kRootAttribute;
    for (size_t i = 0; i < run.pages.size() / kPageSize; ++i) {
      const std::uint32_t offset = start + i * kPageSize;
      StoreLittle<std::uint32_t>(&run.pages[i * kPageSize + kLeftAt], last_page_);
      // Assumes that the next page of the level follows directly, even if a later call adds it. So
      // nothing else may be allocated between the calls for one level; `Finish` corrects the link
      // of the last page.
      StoreLittle<std::uint32_t>(&run.pages[i * kPageSize + kRightAt], offset + kPageSize);
      char link[4];
      StoreBig<std::uint32_t>(link, offset);
      children_.append(run.last_entries, i * (key_length_ + 4), key_length_ + 4);
      children_.append(link, sizeof link);
      last_page_ = offset;
    }
    file().WriteAt(start, run.pages);
  }

  /// Ends the leaves and writes the levels above them.
  void Finish() {
    // Each round closes a level and packs its entries into fewer pages, until one is left. With
    // keys of 10 bytes, 60 leaves get 3 parents, and these get the root.
    for (;;) {
      file().WriteAt(last_page_ + kRightAt, "\xFF\xFF\xFF\xFF");
      if (last_page_ == root_) return;
      PageRun parents = PackChildren(children_, key_length_);
      children_.clear();
      // The new level's first page must not take the last page of the level below as its left
      // sibling.
      last_page_ = kNoPage;
      Add(parents, true);
    }
  }

 private:
  platform::File& file() { return writer_.file_.file(); }

  IndexWriter& writer_;
  const size_t key_length_;
  const std::uint32_t root_;
  std::uint32_t last_page_ = kNoPage;
  std::string children_;
};

IndexWriter::IndexWriter(const Path& path, std::uint64_t size_limit, size_t sort_memory)
    : file_(path, platform::Durability::Temporary),
      size_limit_(size_limit),
      sort_memory_(sort_memory) {
  // Has to be the first allocation, so that the directory lies at offset 0, where `Commit` writes
  // it.
  Allocate(kHeaderSize + kPageSize);  // The directory.
}

void IndexWriter::AddTag(const TagDefinition& tag, RecordNumber records, const KeyMaker& make_keys,
                         const Progress& progress) {
  std::uint64_t told = 0;
  const auto tell = [&](std::uint64_t count) {
    told += count;
    progress(count);
  };
  const std::uint32_t header = Allocate(kHeaderSize + kPageSize);
  headers_[tag.name] = header;
  Tree tree(*this, tag, header, 0);
  // Longer keys do not fit the 8 bytes that this choice allows for `KeySort`, and unique tags need
  // equal keys dropped across the whole order, which the packing of buckets does not do.
  if (tag.key_length > sizeof(std::uint64_t) || tag.unique) {
    PageRun leaves = SortAndPack(tag, records, make_keys);
    tree.Add(leaves, true);
  } else {
    struct Work {
      KeySort::Buffers buffers;
      PageRun leaves;
      size_t records = 0;
    };
    const KeySort sort(records, tag.key_length, make_keys, platform::FolderOf(file_.file().path()),
                       tell, sort_memory_);
    // Each bucket is packed into its own `Work`. Placing it changes the tree, which links every
    // run behind the one before, so the runs must arrive in key order.
    platform::RunInOrder<Work>(
        sort.buckets(),
        [&](size_t bucket, Work& work) {
          LeafPacker packer(tag.key_length, tag.key_type, records, work.leaves);
          const std::span<const KeySort::Entry> entries = sort.Bucket(bucket, work.buffers);
          for (const KeySort::Entry& entry : entries) packer.Add(entry.key, entry.record);
          packer.Finish();
          work.records = entries.size();
        },
        [&](size_t, Work& work) {
          // Only a lone bucket is a whole level; one page out of several buckets must not become
          // the root.
          tree.Add(work.leaves, sort.buckets() == 1);
          tell(work.records);
          return true;
        });
  }
  tree.Finish();
  tell(2 * std::uint64_t{records} - told);  // What was read and written in one piece.
}

void IndexWriter::Commit(const Stamp& stamp) {
  PageRun leaves;
  // Header offsets take the place of record numbers here, and `size_` lies above them all, as the
  // record count bounds the numbers in other tags.
  LeafPacker packer(kTagNameLength, KeyType::Character, size_, leaves);
  for (const auto& [name, header] : headers_) {
    char key[kTagNameLength];
    KeyWriter(key).Text(name, kTagNameLength);
    packer.Add(key, header);
  }
  packer.Finish();
  Tree directory(*this, {.key_length = kTagNameLength}, 0, kDirectoryOption);
  directory.Add(leaves, true);
  directory.Finish();
  // Comes after the tree, whose constructor writes the whole header and would overwrite the stamp.
  WriteStamp(file_.file(), StampPlace::Index, stamp);
  file_.Commit();
}

std::uint32_t IndexWriter::Allocate(size_t size) {
  // Checked before `size_` changes; a file of exactly the limit is still allowed.
  if (size_ + size > size_limit_) {
    throw Error(file_.file().path(), Reason::IndexTooLarge,
                {.number = static_cast<std::int64_t>(size_limit_)}, EFBIG);
  }
  size_ += size;
  return size_ - size;
}

}  // namespace zol::tables
