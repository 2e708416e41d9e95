/*
 * Writes the files of a profile into one table archive. ArchiveWriter lays down the version, the
 * GUID, the packing client and a list with a blank entry per saved file, then appends the data of
 * the files, packed or plain, and fills in each entry once its position and sizes are known.
 * RecordWriter collects fixed-length records in a batch and counts them; operations at a given
 * position flush that batch first. The record count in the table header becomes final only in
 * Commit, which has to come last.
 */
#include <stdexcept>

#include "platform/atomic_file.h"
#include "profilefiles/archive_format.h"
#include "profilefiles/archives.h"
#include "tables/header.h"

namespace zol::profilefiles {
namespace {

using core::PackResult;
using platform::File;
using profile::StoredFile;
using tables::Field;
using tables::RecordNumber;

constexpr size_t kBatchRecords = 2048;

/// The archive's table on its way into an `AtomicFile`, which a `tables::Table` cannot be.
class RecordWriter {
 public:
  RecordWriter(const Path& target, platform::CodePage code_page)
      : header_(tables::Header::For({Field::Character(archive::kKeyField, archive::kKeyWidth),
                                     Field::Character(archive::kMarkField, 1),
                                     Field::Bytes(archive::kContentField, archive::kPieceSize)},
                                    code_page.mark())),
        file_(target) {
    // Holds the place of the header, so that records start at the right offset; Commit overwrites
    // it with the final count.
    file_.Write(header_.Format());
  }

  RecordNumber size() const { return header_.records; }

  void Append(std::string_view key, std::string_view content,
              std::string_view mark = archive::kPlainMark) {
    Format(batch_, key, mark, content);
    ++header_.records;
    if (batch_.size() >= kBatchRecords * header_.record_length) Flush();
  }

  void Replace(RecordNumber number, std::string_view key, std::string_view content) {
    // The record to replace may still be in the batch, and WriteAt reaches only what is in the
    // file. The new record has the same length, so its neighbours stay intact.
    Flush();
    std::string record;
    Format(record, key, archive::kPlainMark, content);
    file_.file().WriteAt(header_.OffsetOf(number), record);
  }

  void Truncate(RecordNumber records) {
    // Flushed first, or batched records beyond the cut would be written after it. Truncate(7)
    // keeps records 1 to 7 and cuts where record 8 would begin.
    Flush();
    header_.records = records;
    file_.Truncate(header_.OffsetOf(records + 1));
  }

  void Commit() {
    // The end mark follows the last record, so nothing may be appended after this.
    batch_ += tables::Header::kEndOfFile;
    Flush();
    file_.file().WriteAt(0, header_.Format());
    file_.Commit();
  }

 private:
  void Format(std::string& bytes, std::string_view key, std::string_view mark,
              std::string_view content) const {
    // Shorter content is filled up with blanks, which is why the true size is kept in the file
    // list. The key must fit in kKeyWidth, as the padding is an unsigned difference, and the mark
    // must be one character.
    if (content.size() > archive::kPieceSize) throw std::length_error("too long for a record");
    bytes.append(1, ' ').append(key).append(archive::kKeyWidth - key.size(), ' ').append(mark);
    bytes.append(content).append(archive::kPieceSize - content.size(), ' ');
  }

  void Flush() {
    file_.Write(batch_);
    batch_.clear();
  }

  tables::Header header_;
  platform::AtomicFile file_;
  std::string batch_;
};

/// Where a plug-in that packs without a file between puts its records.
class AppendingStream : public core::PackStream {
 public:
  AppendingStream(RecordWriter& records, std::string_view key) : records_(records), key_(key) {}

  void Append(std::string_view record) override { records_.Append(key_, record); }
  std::optional<std::string_view> Next() override { return std::nullopt; }

 private:
  RecordWriter& records_;
  std::string_view key_;
};

class ArchiveWriter {
 public:
  ArchiveWriter(ArchiveContents& contents, const Path& target, core::Services& services)
      : contents_(contents),
        services_(services),
        utility_(core::FindPackUtility(services, contents.pack_client)),
        records_(target, contents.code_page) {}

  void Write() {
    records_.Append(archive::kVersionKey, contents_.version);
    records_.Append(archive::kGuidKey, contents_.guid);
    records_.Append(archive::kPackClientKey, contents_.code_page.Encode(contents_.pack_client));
    // The number of the last record before the list. Three records precede it, so the first
    // `++entry` below gives 4, the first blank entry.
    RecordNumber entry = records_.size();
    for (const StoredFile& stored : contents_.files) {
      // One placeholder per saved file: `store` must run exactly once for each of them, or entries
      // stay blank or overwrite the closing record.
      if (stored.saved) records_.Append(archive::kFilesKey, "");
    }
    // The closing mark differs from the plain one, which tells the reader that the list ends here.
    records_.Append(archive::kFilesKey, "End of File list", archive::kClosingMark);

    const auto store = [&](StoredFile& stored, const File& file, core::LongOperation& operation) {
      // Set before Pack, which goes back to this position when packing fails.
      stored.first_record = records_.size() + 1;
      stored.packed = Pack(stored);
      if (stored.packed) {
        operation.Step(stored.size);
      } else {
        Copy(stored.key, file, [&](size_t bytes) { operation.Step(bytes); });
      }
      // Comes last, since the entry tells the first record, the packing and the packed size, known
      // only by now.
      records_.Replace(++entry, archive::kFilesKey, archive::FormatEntry(stored));
    };
    contents_.StoreEach(services_, core::Indicator::Saving, store, [&] { records_.Commit(); });
  }

 private:
  void Copy(std::string_view key, const File& file, const std::function<void(size_t)>& progress) {
    // Read in multiples of the piece size, so that only the file's last record needs padding;
    // padding in the middle would become part of the data.
    platform::ReadPieces(file, kBatchRecords * archive::kPieceSize, [&](std::string_view bytes) {
      for (size_t at = 0; at < bytes.size(); at += archive::kPieceSize) {
        records_.Append(key, bytes.substr(at, archive::kPieceSize));
      }
      progress(bytes.size());
    });
  }

  /// Appends the packed form of the file. False, with nothing appended, when it stays as it is.
  bool Pack(StoredFile& stored) {
    // The limit is in units of 1 MiB: with 2, a file of 2097152 bytes is packed and one of 2097151
    // is not.
    if (utility_ == nullptr || stored.size < services_.options.pack_min_size * (1 << 20)) {
      return false;
    }
    core::PackInterface* plugin = utility_->IntegrityTest(core::PackDirection::Pack, services_);
    if (plugin == nullptr) return false;

    core::LongOperation operation(services_,
                                  services_.texts.ReadString(Text::XXF000_valDtl_SaveData),
                                  {.indicator = core::Indicator::Packing});
    AppendingStream stream(records_, stored.key);
    core::PackJob job = utility_->JobFor(stored.key, operation.Heartbeat());
    job.source = stored.file;
    job.destination = contents_.working_folder / "packed.tmp";
    job.stream = &stream;
    const bool streams = plugin->IsStreamAvailable();
    const PackResult result = streams ? plugin->CompressStream(job) : plugin->Compress(job);
    if (result == PackResult::ProcessFailed) {
      services_.log.Warn(services_.texts.ReadString(
          Text::XXLog_SavePack, {{"%Error%", std::to_string(job.error)}, {"%File%", stored.key}}));
    }
    // A streaming plug-in has already appended its records; otherwise the packed file is copied
    // in, which also sets `job.packed_size`.
    const bool packed = result == PackResult::Done && (streams || CopyPacked(job));
    if (!streams) platform::RemoveFile(job.destination);
    // Drops the records that a failed attempt may have streamed, so the plain copy starts at the
    // `first_record` already noted.
    if (!packed) records_.Truncate(stored.first_record - 1);
    stored.packed_size = packed ? job.packed_size : 0;
    return packed;
  }

  bool CopyPacked(core::PackJob& job) {
    // A plug-in may report success without leaving a file; the file is then stored plain.
    if (!platform::FileExists(job.destination)) {
      services_.log.Note(services_.texts.ReadString(Text::XXLog_SavePFile, {{"%File%", job.key}}));
      return false;
    }
    const File file(job.destination, File::Mode::Read);
    job.packed_size = file.Size();
    // Only keeps the wait alive; the caller counts the whole file as one step after packing.
    Copy(job.key, file, [&](size_t) { job.while_waiting(); });
    return true;
  }

  ArchiveContents& contents_;
  core::Services& services_;
  // Null when there is no utility; files are then stored plain.
  core::PackUtility* utility_;
  RecordWriter records_;
};

}  // namespace

void WriteTableArchive(ArchiveContents& contents, const Path& target, core::Services& services) {
  ArchiveWriter(contents, target, services).Write();
}

}  // namespace zol::profilefiles
