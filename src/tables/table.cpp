/*
 * Opens, creates and changes table files. Records are read from the mapping; changes go through
 * batch_ into the file, or through Rewrite, which builds a whole new file. Append loops over
 * BeginBatch, its fill and AppendBatch, and Update over LoadBatch, its change and StoreBatch; both
 * need exclusive access, which BeginBatch checks. The record count in the file, header_, the
 * mapping and the end marker must agree, so calls that change the number of records renew them
 * together.
 */
#include "tables/table.h"

#include <array>
#include <cerrno>
#include <limits>

#include "platform/error.h"
#include "platform/strings.h"

namespace zol::tables {
namespace {

using platform::File;

constexpr size_t kBatchBytes = 512 << 10;
constexpr std::string_view kEndOfFile = Header::kEndOfFile;
constexpr RecordNumber kMostRecords = std::numeric_limits<std::int32_t>::max();

/// The file beside `table` with that extension, which follows the case of the table's own.
Path SidePath(const Path& table, std::string_view extension) {
  const std::string own = table.extension();
  // "A.DBF" leads to "A.FPT", while "a.dbf" and the mixed "a.Dbf" lead to "a.fpt". This name is
  // used when no existing file matches it in any case.
  const Path side = platform::ChangeExtensionFromFile(
      table, own == platform::ToUpper(own) ? platform::ToUpper(extension) : std::string(extension));
  return platform::FindIgnoringCase(side).value_or(side);
}

File OpenLocked(const Path& path, File::Mode mode, Access access) {
  File file(path, mode);
  if (!file.TryLock(access == Access::Read ? platform::Lock::Shared : platform::Lock::Exclusive)) {
    throw Error(path, Reason::TableInUse, EWOULDBLOCK);
  }
  return file;
}

File::Mode ModeFor(Access access) {
  return access == Access::Read ? File::Mode::Read : File::Mode::Write;
}

void WriteRecordCount(File& file, RecordNumber records) {
  char bytes[4];
  StoreLittle<std::uint32_t>(bytes, records);
  file.WriteAt(Header::kRecordsOffset, {bytes, sizeof bytes});
}

}  // namespace

Path MemoPathOf(const Path& table) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kMemoExtensions{{
      {".vcx", "vct"},
      {".scx", "sct"},
      {".frx", "frt"},
      {".lbx", "lbt"},
      {".pjx", "pjt"},
      {".dbc", "dct"},
  }};
  for (const auto& [own, memo] : kMemoExtensions) {
    if (platform::EqualsIgnoringCase(table.extension().native(), own)) return SidePath(table, memo);
  }
  return SidePath(table, "fpt");
}

Path StructuralIndexPathOf(const Path& table) {
  const bool is_database = platform::EqualsIgnoringCase(table.extension().native(), ".dbc");
  return SidePath(table, is_database ? "dcx" : "cdx");
}

// Each member is built from earlier ones: the mapping from the file, the header from the mapped
// bytes. The order in which the class declares them therefore matters.
Table::Table(File file, Access access)
    : file_(std::move(file)),
      access_(access),
      mapping_(file_),
      header_(Header::Parse(mapping_.bytes(), path())) {
  if (header_.records > kMostRecords) throw Error(path(), Reason::TooManyRecords);
  if (header_.HasMemo()) memos_ = std::make_unique<MemoFile>(MemoPathOf(path()), ModeFor(access));
}

Table Table::Open(const Path& path, Access access) {
  return {OpenLocked(path, ModeFor(access), access), access};
}

Table Table::Create(const Path& path, std::vector<Field> fields, TableFormat format) {
  const Header header = Header::For(std::move(fields), format.code_page_mark);
  File file = OpenLocked(path, File::Mode::Always, Access::Exclusive);
  std::string bytes = header.Format().append(kEndOfFile);
  PutStamp(bytes, StampPlace::Table, format.stamp);
  file.Overwrite(bytes);
  if (header.HasMemo()) {
    MemoFile::Create(MemoPathOf(path), format.memo_block_size, format.stamp);
  }
  return {std::move(file), Access::Exclusive};
}

Field Table::Find(std::string_view name) const {
  // Only the wanted name is put in upper case, so a match relies on the header's names being in
  // upper case already.
  const auto found = std::ranges::find(fields(), platform::ToUpper(name), &Field::name);
  return found == fields().end() ? Field{} : *found;
}

Field Table::Require(std::string_view name) const {
  Field field = Find(name);
  if (field.type == FieldType::Absent) {
    throw Error(path(), Reason::NoSuchField, {.name = std::string(name)});
  }
  return field;
}

void Table::Pack(const Heartbeat& heartbeat) {
  std::string header_bytes(mapping_.bytes().substr(0, header_.length));
  header_bytes[Header::kFlagsOffset] &= ~Header::kStructuralIndexFlag;  // The numbers change.
  const auto keep_live = [&](RecordNumber record, std::span<char> target) {
    mapping_.bytes().copy(target.data(), target.size(), header_.OffsetOf(record));
    return !(*this)[record].deleted();
  };
  Rewrite(header_, std::move(header_bytes), keep_live, heartbeat, platform::Durability::Temporary);
}

void Table::Restructure(std::vector<Field> fields, const Heartbeat& heartbeat,
                        platform::Durability durability) {
  // Rewrite checks this too, but by then a memo file may have been created.
  RequireExclusive();
  const Header layout = Header::For(std::move(fields), code_page_mark());
  const Stamp stamp = StampIn(mapping_.bytes(), StampPlace::Table).value();
  if (layout.HasMemo() && !memos_) {
    memos_ = std::make_unique<MemoFile>(
        MemoFile::Create(MemoPathOf(path()), TableFormat().memo_block_size, stamp));
  }
  std::vector<Field> sources;
  for (const Field& field : layout.fields) sources.push_back(Find(field.name));

  std::string header_bytes = layout.Format();
  PutStamp(header_bytes, StampPlace::Table, stamp);
  // Each record keeps its number here, unlike in Pack, so the flag is carried over.
  if (HasStructuralIndex()) header_bytes[Header::kFlagsOffset] |= Header::kStructuralIndexFlag;
  const auto copy_by_name = [&](RecordNumber number, std::span<char> target) {
    const Record record = (*this)[number];
    RecordEditor editor(target.data(), memos_.get(), &path());
    editor.SetDeleted(record.deleted());
    for (size_t i = 0; i < sources.size(); ++i) editor.Copy(layout.fields[i], record, sources[i]);
    return true;
  };
  Rewrite(layout, std::move(header_bytes), copy_by_name, heartbeat, durability);
}

// The layout may be header_ itself, as in Pack, so it must not be used once the last step has
// reopened the table.
void Table::Rewrite(const Header& layout, std::string header_bytes,
                    const std::function<bool(RecordNumber, std::span<char>)>& convert,
                    const Heartbeat& heartbeat, platform::Durability durability) {
  RequireExclusive();
  platform::AtomicFile target(path(), durability);
  const std::string blank = layout.BlankRecord();
  std::string bytes = std::move(header_bytes);
  RecordNumber kept = 0;
  for (RecordNumber record = 1; record <= size(); ++record) {
    bytes += blank;
    // The conversion works in place on the blank just added, and a refused record is cut off
    // again. With record 2 of 3 deleted, Pack writes the old record 3 as number 2, and the count
    // becomes 2.
    if (convert(record, std::span(bytes).last(blank.size()))) {
      ++kept;
    } else {
      bytes.resize(bytes.size() - blank.size());
    }
    if (bytes.size() >= kBatchBytes) {
      target.Write(bytes);
      bytes.clear();
      if (heartbeat) heartbeat();
    }
  }
  target.Write(bytes.append(kEndOfFile));
  WriteRecordCount(target.file(), kept);
  // Memos go out before the commit, so that the new table does not take effect with references to
  // memos still waiting to be written.
  if (memos_) memos_->Flush();
  if (memos_ && durability == platform::Durability::Lasting) memos_->Sync();
  target.Commit();
  *this = Open(path(), Access::Exclusive);
}

void Table::Clear() {
  RequireExclusive();
  // The count goes first: if the resize then fails, the file already reads as an empty table.
  SetSize(0);
  file_.Resize(header_.length + kEndOfFile.size());
  mapping_ = platform::Mapping(file_);
}

bool Table::HasStructuralIndex() const {
  return (mapping_.bytes()[Header::kFlagsOffset] & Header::kStructuralIndexFlag) != 0;
}

void Table::SetStructuralIndex(bool present) {
  // Asking for the state that is already there needs no exclusive access.
  if (present == HasStructuralIndex()) return;
  RequireExclusive();
  // The flag is known to differ here, so flipping its bit gives the wanted state and keeps the
  // other flags.
  const char flags = mapping_.bytes()[Header::kFlagsOffset] ^ Header::kStructuralIndexFlag;
  file_.WriteAt(Header::kFlagsOffset, {&flags, 1});
}

size_t Table::BeginBatch(size_t wanted) {
  RequireExclusive();
  // With records of 100 bytes, a batch holds at most 524288 / 100 = 5242 of them; the callers loop
  // for the rest.
  const size_t count = std::min(wanted, kBatchBytes / header_.record_length);
  batch_.resize(count * header_.record_length);
  return count;
}

size_t Table::LoadBatch(RecordNumber first, size_t wanted) {
  if (first == 0) RefuseRecord(first);
  // The whole range is checked, not just one batch, so Update refuses a range that runs too far
  // before it changes anything. In a table of 10 records, 3 wanted from record 9 on give 11, which
  // is refused.
  if (first - 1 + wanted > size()) RefuseRecord(first - 1 + wanted);
  const size_t count = BeginBatch(wanted);
  file_.ReadAt(header_.OffsetOf(first), batch_);
  return count;
}

void Table::StoreBatch(RecordNumber first) {
  if (memos_) memos_->Flush();  // First, so that no record ever points beyond the memo file.
  file_.WriteAt(header_.OffsetOf(first), batch_);
}

void Table::AppendBatch() {
  const size_t records = size() + batch_.size() / header_.record_length;
  if (records > kMostRecords) throw Error(path(), Reason::TableFull, EFBIG);
  // The batch overwrites the old end marker, and the header keeps the old count until SetSize
  // runs. With 3 records and a batch of 2, writing starts at record 4 and the new marker lands
  // where record 6 would begin.
  StoreBatch(size() + 1);
  mapping_ = platform::Mapping(file_);
  SetSize(records);
}

void Table::SetSize(RecordNumber records) {
  WriteRecordCount(file_, records);
  header_.records = records;
  file_.WriteAt(header_.OffsetOf(records + 1), kEndOfFile);
}

void Table::RequireExclusive() const {
  if (access_ != Access::Exclusive) throw Error(path(), Reason::TableReadOnly);
}

void Table::RefuseRecord(std::uint64_t record) const {
  throw Error(path(), Reason::NoSuchRecord, {.number = static_cast<std::int64_t>(record)});
}

}  // namespace zol::tables
