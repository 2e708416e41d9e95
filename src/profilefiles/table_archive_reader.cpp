/*
 * Restores the files of a profile from a table archive into the profile's folder. ReadTableArchive
 * opens the table and takes the layout version from record 1; ArchiveReader then fills in what the
 * profile's file list says about size, packing and first record, checks it, and writes out the
 * saved files one by one. Record numbers start at 1, and the data of a file is a run of
 * consecutive records with the same key, which PieceStream walks both for plain copies and for the
 * unpacking plug-in. The listing must come first, since the later steps rely on what it stored in
 * the profile.
 */
#include <algorithm>

#include "platform/strings.h"
#include "profilefiles/archive_format.h"
#include "profilefiles/archives.h"
#include "profilefiles/space.h"

namespace zol::profilefiles {
namespace {

using core::PackResult;
using profile::StoredFile;
using tables::RecordNumber;

/// The archive's table.
class Records {
 public:
  explicit Records(const Path& path)
      : table_(tables::Table::Open(path, tables::Access::Read)),
        key_(table_.Require(archive::kKeyField)),
        mark_(table_.Require(archive::kMarkField)),
        content_(table_.Require(archive::kContentField)) {
    // Sizes are checked and pieces cut on the assumption that a record carries kPieceSize bytes,
    // so another width is refused at once.
    if (content_.width != archive::kPieceSize) Damaged(Reason::PiecesWrongSize);
  }

  RecordNumber size() const { return table_.size(); }
  std::string_view Content(RecordNumber record) const { return table_[record].Bytes(content_); }
  std::string_view Value(RecordNumber record) const { return platform::Trim(Content(record)); }

  /// True for a record that exists and has that key, as far as the field holds it.
  bool Is(RecordNumber record, std::string_view key) const {
    if (record < 1 || record > size()) return false;
    // A key longer than the field is compared by its first `key_.width` characters. The mark must
    // match as well, which ends the file list at its closing record although that has the same
    // key.
    return table_[record].Text(key_) == key.substr(0, key_.width) &&
           table_[record].Bytes(mark_) == archive::kPlainMark;
  }

  /// The first record with that key; 0 when there is none.
  RecordNumber Find(std::string_view key) const {
    // A linear scan from the front, so among equal keys the lowest record number wins.
    for (RecordNumber record = 1; record <= size(); ++record) {
      if (Is(record, key)) return record;
    }
    return 0;
  }

  std::string ValueOf(std::string_view key) const {
    const RecordNumber record = Find(key);
    // A missing key and a blank value both come back as an empty string.
    return record == 0 ? "" : std::string(Value(record));
  }

  /// `name` is that of the stored file that `how` is about.
  [[noreturn]] void Damaged(Reason how, std::string name = {}) const {
    throw Error(table_.path(), Reason::ArchiveDamaged, {.name = std::move(name), .reason = how});
  }

 private:
  tables::Table table_;
  tables::Field key_;
  tables::Field mark_;
  tables::Field content_;
};

/// The data records of one file.
class PieceStream : public core::PackStream {
 public:
  PieceStream(const Records& records, const StoredFile& stored)
      : records_(records), key_(stored.key), next_(stored.first_record) {}

  void Append(std::string_view) override {}
  std::optional<std::string_view> Next() override {
    // The run ends at the first record with another key or mark, or past the table's end. `next_`
    // then stays where it is, so further calls end the same way.
    if (!records_.Is(next_, key_)) return std::nullopt;
    // The piece is handed out untrimmed, with the padding of a last short piece; whoever reads it
    // must cut it to the stored size.
    return records_.Content(next_++);
  }

 private:
  const Records& records_;
  std::string_view key_;
  RecordNumber next_;
};

class ArchiveReader {
 public:
  ArchiveReader(const Records& records, profile::Profile& profile, core::Services& services)
      : records_(records), profile_(profile), services_(services) {}

  void Read() {
    ListFiles();
    std::uint64_t bytes = 0;
    for (const StoredFile& stored : profile_.files) bytes += stored.size;
    // A shortage, like an unknown layout below, is reported by a message; this method itself does
    // not return because of it.
    if (const auto lack = LackOfSpace(SpaceNeeded(), profile_.folder.path(), services_.texts)) {
      services_.feedback.ShowMessage(core::MessageKind::Failure, *lack);
    }
    if (!IsKnownLayout()) {
      services_.feedback.ShowMessage(
          core::MessageKind::Failure,
          services_.texts.ReadString(Text::XXLog_msgHigherZOLFile,
                                     {{"%File%", profile_.file.native()},
                                      {"%FileVer%", profile_.code_page.Decode(profile_.version)},
                                      {"%ZOLVer%", profile::kHighVersion}}));
    }
    // Done before the first file is written, so a utility that cannot be used is refused early.
    // Unpack relies on both pointers being set here.
    if (std::ranges::any_of(profile_.files, &StoredFile::packed)) LoadPackUtility();

    core::LongOperation operation(services_,
                                  services_.texts.ReadString(Text::XXLog_Open_ReadZOLFile),
                                  {.total = bytes, .timing_line = kAllFilesTiming});
    for (const StoredFile& stored : profile_.files) {
      if (!stored.saved) continue;
      const core::Stopwatch stopwatch;
      if (stored.packed) {
        Unpack(stored, operation);
      } else {
        Copy(stored, stored.size, stored.file, operation);
      }
      services_.log.Note(stored.key + " " + stopwatch.ElapsedText());
    }
  }

 private:
  bool LayoutIsWithin(std::string_view low, std::string_view high) const {
    // Text comparison orders versions properly only at equal length, hence the size test: "1.04"
    // lies within "1.00" to "1.05", while "1.4" is in no such range.
    return profile_.version.size() == low.size() && profile_.version >= low &&
           profile_.version <= high;
  }
  bool IsFirstLayout() const { return profile_.version == "0.00"; }
  bool IsEarlyLayout() const { return IsFirstLayout() || LayoutIsWithin("1.00", "1.03"); }
  // Phrased by exclusion, so that a version above the known ones is also read as having record
  // counts.
  bool HasRecordCounts() const { return !IsEarlyLayout() && !LayoutIsWithin("1.04", "1.05"); }
  bool IsKnownLayout() const {
    return IsFirstLayout() || LayoutIsWithin("1.00", profile::kHighVersion);
  }

  void ListFiles() {
    if (IsFirstLayout()) {
      FindFileHeaders();
    } else {
      ReadEntries();
    }
    for (StoredFile& stored : profile_.files) {
      // The early layouts kept the paths of the sources in the table itself.
      const bool may_lack = IsEarlyLayout() && stored.group == profile::TableId::Sources;
      // A necessary file that is absent is an error, except for the parts of an early layout's
      // sources other than the main table.
      if (stored.necessary && !stored.saved && (stored.main || !may_lack)) {
        records_.Damaged(Reason::ArchiveLacks, stored.key);
      }
      // An upper bound that catches an impossible size before anything is copied. Packed files are
      // exempt, as their size is that of the unpacked form. Widening to 64 bits first keeps the
      // product from overflowing.
      if (!stored.packed && stored.size > std::uint64_t{records_.size()} * archive::kPieceSize) {
        records_.Damaged(Reason::StoredCutShort, stored.key);
      }
      stored.may_save |= stored.saved && !IsEarlyLayout();
    }
    // For an early layout the GUID and the packing client keep the values that the profile already
    // had.
    if (IsEarlyLayout()) return;
    profile_.guid = records_.ValueOf(archive::kGuidKey);
    profile_.pack_client = profile_.code_page.Decode(records_.ValueOf(archive::kPackClientKey));
  }

  void FindFileHeaders() {
    for (StoredFile& stored : profile_.files) {
      // Layout "0.00" has no file list. The header, which holds the size, shares its key with the
      // data after it, so the first match is the header and the data starts one record later.
      const RecordNumber header = stored.necessary ? records_.Find(stored.key) : 0;
      if (header == 0) continue;
      stored.saved = true;
      stored.first_record = header + 1;
      stored.size = platform::ParseNumber<std::uint64_t>(records_.Value(header)).value_or(0);
    }
  }

  void ReadEntries() {
    // Without a list, Find gives 0, which Is rejects, and the loop does not run.
    for (RecordNumber record = records_.Find(archive::kFilesKey);
         records_.Is(record, archive::kFilesKey); ++record) {
      const std::string_view entry = records_.Value(record);
      StoredFile* stored = profile_.files.Find(entry.substr(0, entry.find(',')));
      // Entries with unknown names are passed over, and of two entries for one file the first
      // counts.
      if (stored == nullptr || stored->saved) continue;
      stored->saved = archive::ParseEntry(entry, HasRecordCounts(), *stored);
      if (!stored->saved) records_.Damaged(Reason::StoredEntryNotValid, stored->key);
    }
  }

  /// The files, room for their indexes, and for one of them in its packed form.
  std::uint64_t SpaceNeeded() const {
    std::uint64_t bytes = 0;
    std::uint64_t largest_packed = 0;
    for (const StoredFile& stored : profile_.files) {
      bytes += stored.size + (stored.main ? GetIndexesSize(stored) : 0);
      // One packed file is enough to allow for, because Unpack removes its temporary file before
      // the next one starts. Files of 100 and 50 with packed sizes 30 and 20 need 150 + 30, plus
      // indexes.
      largest_packed = std::max(largest_packed, stored.packed_size);
    }
    return bytes + largest_packed;
  }

  void LoadPackUtility() {
    utility_ = core::FindPackUtility(services_, profile_.pack_client);
    if (utility_) plugin_ = utility_->IntegrityTest(core::PackDirection::Unpack, services_);
    if (plugin_ != nullptr) return;
    const std::string message = services_.texts.ReadString(
        utility_ ? Text::XXLog_PackUtilNotFound : Text::XXLog_PackUtilNotExist,
        {{"%PU_Client%", profile_.pack_client},
         {"%File%", utility_ ? utility_->fault().native() : ""}});
    services_.log.Repeat(message);
    throw core::Refusal(profile_.file.native() + "\r\n" + message);
  }

  // `size` is passed apart from `stored` because Unpack copies the packed bytes, whose number
  // differs from `stored.size`. Size 0 gives an empty file.
  void Copy(const StoredFile& stored, std::uint64_t size, const Path& target,
            core::LongOperation& operation) const {
    constexpr size_t kBatchBytes = 512 << 10;
    platform::AtomicFile file(target, platform::Durability::Temporary);
    PieceStream pieces(records_, stored);
    std::string batch;
    while (size > 0) {
      const std::optional<std::string_view> piece = pieces.Next();
      if (!piece) records_.Damaged(Reason::StoredCutShort, stored.key);
      // The cut drops the padding of the last piece, so it has to use `size` before the next line
      // lowers it. With pieces of 4 bytes and size 10 it takes 4, 4 and 2.
      batch += piece->substr(0, size);
      size -= std::min(size, piece->size());
      // Goes on collecting until the batch holds 512 KiB or the file is complete, so the last
      // batch may be smaller.
      if (size > 0 && batch.size() < kBatchBytes) continue;
      file.Write(batch);
      operation.Step(batch.size());
      batch.clear();
    }
    file.Commit();
  }

  void Unpack(const StoredFile& stored, core::LongOperation& operation) const {
    const Path packed = profile_.folder.path() / "packed.tmp";
    const bool streams = plugin_->IsStreamAvailable();
    // A plug-in that cannot read from a stream gets the packed bytes as a file.
    if (!streams) Copy(stored, stored.packed_size, packed, operation);
    PieceStream stream(records_, stored);
    core::PackJob job = utility_->JobFor(stored.key, operation.Heartbeat());
    job.source = packed;
    job.destination = stored.file;
    job.stream = &stream;
    job.packed_size = stored.packed_size;
    const PackResult result = streams ? plugin_->DecompressStream(job) : plugin_->Decompress(job);
    // Removed before the result is judged, so that a refusal below leaves no temporary file
    // behind.
    platform::RemoveFile(packed);

    const std::string code = std::to_string(job.error);
    const auto text = [&](Text id) {
      return services_.texts.ReadString(id, {{"%Error%", code}, {"%File%", stored.key}});
    };
    if (result == PackResult::ProcessFailed) services_.log.Warn(text(Text::XXLog_OpenUnPack));
    if (result != PackResult::Done) {
      services_.log.Repeat(text(Text::XXLog_OpenUPFile));
      throw core::Refusal(profile_.file.native() + "\r\n" + text(Text::XXLog_OpenUPFile));
    }
    // The job may come back with another destination than it was given; the file is then moved to
    // where the profile expects it.
    if (job.destination != stored.file) {
      std::error_code error;
      std::filesystem::rename(job.destination, stored.file, error);
      if (error) throw Error(stored.file, Reason::CannotReplace, error.value());
    }
    if (platform::FileSize(stored.file) != stored.size) {
      records_.Damaged(Reason::StoredWrongSize, stored.key);
    }
    // Copy has already counted the packed bytes when there was no stream, so only the rest is
    // added. For size 1000 and packed size 300 that is 300 + 700; with a stream it is 1000 at
    // once. The minimum keeps the unsigned difference from wrapping when packing made the file
    // larger.
    operation.Step(stored.size - std::min(stored.size, streams ? 0 : stored.packed_size));
  }

  const Records& records_;
  profile::Profile& profile_;
  core::Services& services_;
  // Both stay null unless some file is packed.
  core::PackUtility* utility_ = nullptr;
  core::PackInterface* plugin_ = nullptr;
};

}  // namespace

void ReadTableArchive(profile::Profile& profile, core::Services& services) {
  // Optional, so that the table can be opened inside the guarded call and still outlive it.
  std::optional<Records> records;
  const std::string invalid = services.texts.ReadString(Text::XXLog_msgInvalidFormatZOLFile,
                                                        {{"%File%", profile.file.native()}});
  core::OrRefuse(invalid, services.texts, [&] { records.emplace(profile.file); });
  if (records->Is(1, archive::kVersionKey)) {
    // A table that starts with a version record names its layout; one that starts with the log
    // rows' key is the layout without a version, taken as "0.00".
    profile.version = records->Value(1);
  } else if (records->Is(1, profile.files.Main(profile::TableId::LogRows).key)) {
    profile.version = "0.00";
  } else {
    throw core::Refusal(invalid);
  }
  ArchiveReader(*records, profile, services).Read();
}

}  // namespace zol::profilefiles
