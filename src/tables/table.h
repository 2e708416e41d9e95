#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/mapping.h"
#include "tables/header.h"
#include "tables/memo_file.h"
#include "tables/record.h"
#include "tables/stamp.h"

namespace zol::tables {

enum class Access {
  Read,       ///< Read-only, beside other readers.
  Exclusive,  ///< To be read and written, by nobody else.
};

struct TableFormat {
  std::uint8_t code_page_mark = 0;
  std::uint16_t memo_block_size = 1;
  Stamp stamp;  ///< Also of the memo file.
};

/// The memo file and the structural index file that belong to a table ("a.vcx" has "a.vct"): the
/// one that exists, found ignoring case, or else the name to create.
Path MemoPathOf(const Path& table);
Path StructuralIndexPathOf(const Path& table);

/// An open Visual FoxPro table with its memo file. Everything throws `Error`.
///
/// Records are read from a mapping, by any number of threads. Each changing call leaves the files
/// complete; it must not run beside a reader, and it ends the life of every `Record`. Indexes are
/// files of their own that the table neither reads nor updates.
class Table {
 public:
  /// A closed table without records.
  Table() = default;

  /// A table that someone else holds fails with the code `EWOULDBLOCK`.
  static Table Open(const Path& path, Access access);
  /// Creates an empty table in place of any earlier file and opens it exclusively.
  static Table Create(const Path& path, std::vector<Field> fields, TableFormat format = {});

  bool is_open() const { return file_.descriptor() >= 0; }
  const Path& path() const { return file_.path(); }
  Access access() const { return access_; }
  std::uint8_t code_page_mark() const { return header_.code_page_mark; }
  const std::vector<Field>& fields() const { return header_.fields; }
  RecordNumber size() const { return header_.records; }

  /// The field of that name, ignoring case; an absent one when there is none.
  Field Find(std::string_view name) const;
  /// The same, but a missing field is an error.
  Field Require(std::string_view name) const;

  Record operator[](RecordNumber record) const {
    if (record - 1 >= size()) RefuseRecord(record);
    return {mapping_.bytes().data() + header_.OffsetOf(record), memos_.get()};
  }

  /// Adds `count` blank records, each passed through `fill(index from 0, RecordEditor)`.
  template <class Fill>
  void Append(size_t count, Fill fill) {
    const std::string blank = header_.BlankRecord();
    for (size_t done = 0; done < count;) {
      const size_t batch = BeginBatch(count - done);
      for (size_t i = 0; i < batch; ++i) {
        blank.copy(&batch_[i * blank.size()], blank.size());
        fill(done++, BatchRecord(i));
      }
      AppendBatch();
    }
  }

  /// Passes `count` records from `first` on through `change(RecordNumber, RecordEditor)`.
  template <class Change>
  void Update(RecordNumber first, size_t count, Change change) {
    while (count > 0) {
      const size_t batch = LoadBatch(first, count);
      for (size_t i = 0; i < batch; ++i) change(first + RecordNumber(i), BatchRecord(i));
      StoreBatch(first);
      first += batch;
      count -= batch;
    }
  }

  /// These two replace the table file whole or not at all, and call `heartbeat` as they go.
  using Heartbeat = std::function<void()>;
  /// Removes the records that are marked deleted. Their memos stay in the memo file.
  void Pack(const Heartbeat& heartbeat = {});
  /// Gives the table these fields: new ones are blank, the others keep their values by name, even
  /// when their type changes. The table keeps its stamp, and a new memo file gets it.
  void Restructure(std::vector<Field> fields, const Heartbeat& heartbeat = {},
                   platform::Durability durability = platform::Durability::Temporary);

  /// Removes all records.
  void Clear();

  /// Whether the header tells other programs to open the structural index with the table.
  bool HasStructuralIndex() const;
  void SetStructuralIndex(bool present);

 private:
  Table(platform::File file, Access access);

  /// `convert` fills a blank record of the new layout, and returns false to leave it out.
  void Rewrite(const Header& layout, std::string header_bytes,
               const std::function<bool(RecordNumber, std::span<char>)>& convert,
               const Heartbeat& heartbeat, platform::Durability durability);

  size_t BeginBatch(size_t wanted);
  size_t LoadBatch(RecordNumber first, size_t wanted);
  RecordEditor BatchRecord(size_t index) {
    return {&batch_[index * header_.record_length], memos_.get(), &path()};
  }
  void StoreBatch(RecordNumber first);
  void AppendBatch();
  void SetSize(RecordNumber records);
  void RequireExclusive() const;
  [[noreturn]] void RefuseRecord(std::uint64_t record) const;

  platform::File file_;
  Access access_ = Access::Read;
  platform::Mapping mapping_;
  Header header_;
  std::unique_ptr<MemoFile> memos_;
  std::string batch_;  ///< The records on their way to the file.
};

}  // namespace zol::tables
