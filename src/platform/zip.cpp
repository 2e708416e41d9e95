/*
 * Writes and reads ZIP archives, leaving their structure to minizip and the packing to `Deflate`
 * and `Inflate`. Minizip reaches the file through the callbacks of `ZipStream`, which keep an
 * exception until `Check` throws it after the library has returned. A writer opens an entry, feeds
 * it packed pieces and closes it with its size and checksum; `Commit` then ends the archive before
 * it replaces the target. A reader walks the directory once in its constructor, and `Extract`
 * later works from the collected entries and a mapping of the file alone.
 */
#include "platform/zip.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "platform/deflate.h"
#include "platform/error.h"
#include "platform/mapping.h"

namespace zol::platform {

/// Lets minizip work on a `File`. An exception must not pass through C code, so it is kept until
/// the library has returned.
struct ZipStream {
  // Only referred to, so the file must outlive the stream.
  File& file;
  std::uint64_t position = 0;
  std::exception_ptr failure;

  static ZipStream& Of(voidpf handle) { return *static_cast<ZipStream*>(handle); }

  // Runs one transfer at the current position and advances by the count it returns. After an
  // exception the position stays, the result is 0, and only the first failure is kept, as later
  // ones may be mere consequences.
  template <class Transfer>
  static uLong Move(voidpf handle, Transfer transfer) noexcept {
    ZipStream& stream = Of(handle);
    try {
      const uLong count = transfer(stream.file, stream.position);
      stream.position += count;
      return count;
    } catch (...) {
      if (!stream.failure) stream.failure = std::current_exception();
      return 0;
    }
  }

  static uLong Read(voidpf, voidpf handle, void* buffer, uLong size) {
    return Move(handle, [&](File& file, std::uint64_t position) {
      // Taking the larger of size and position keeps the subtraction from wrapping. In a file of
      // 100 bytes, a read of 20 at 90 gives 10, and one at 120 gives 0.
      const uLong count = std::min(size, std::max(file.Size(), position) - position);
      file.ReadAt(position, {static_cast<char*>(buffer), count});
      return count;
    });
  }

  /// Never admits a failure: minizip leaks an entry whose header it could not write.
  static uLong Write(voidpf, voidpf handle, const void* buffer, uLong size) {
    Move(handle, [&](File& file, std::uint64_t position) {
      file.WriteAt(position, {static_cast<const char*>(buffer), size});
      return size;
    });
    // The failure is not lost: `Move` has kept it, and the next `Check` throws it even if minizip
    // reports success.
    return size;
  }

  // Each origin is reduced to a base to which the offset is added. From the end of a file of 1000
  // bytes, the position goes to 0, then to 1000, then on by the offset. The size is asked for
  // within `Move` because that call may throw.
  static long Seek(voidpf, voidpf handle, ZPOS64_T offset, int origin) {
    ZipStream& stream = Of(handle);
    if (origin != ZLIB_FILEFUNC_SEEK_CUR) stream.position = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_END) {
      Move(handle, [](File& file, std::uint64_t) { return file.Size(); });
    }
    stream.position += offset;
    return 0;
  }

  static ZPOS64_T Tell(voidpf, voidpf handle) { return Of(handle).position; }
  static int HasFailed(voidpf, voidpf handle) { return Of(handle).failure ? 1 : 0; }

  // The stream passes itself as `opaque`, and the open callback returns it as the handle, so
  // minizip opens no file by name. The stream must therefore stay at its address while the archive
  // is open.
  zlib_filefunc64_def Functions() {
    return {.zopen64_file = [](voidpf self, const void*, int) { return self; },
            .zread_file = Read,
            .zwrite_file = Write,
            .ztell64_file = Tell,
            .zseek64_file = Seek,
            .zclose_file = [](voidpf, voidpf) { return 0; },
            .zerror_file = HasFailed,
            .opaque = this};
  }

  // Call it after each minizip call that matters. A kept exception goes first, since it tells the
  // cause where `problem` only tells that minizip failed. It is not cleared, so later checks throw
  // it again.
  void Check(bool succeeded, Reason problem) const {
    if (failure) std::rethrow_exception(failure);
    if (!succeeded) throw Error(file.path(), problem);
  }
};

namespace {

constexpr size_t kPieceSize = 1 << 20;
constexpr Reason kNotWritten = Reason::ZipNotWritten;
constexpr Reason kNotZip = Reason::NotAZipArchive;
constexpr std::uint16_t kStored = 0;

/// As much of the range as `bytes` has.
std::string_view Slice(std::string_view bytes, size_t offset, size_t size = std::string::npos) {
  // `substr` throws for an offset beyond the end; the limit makes that an empty view, so offsets
  // from a damaged archive can be followed without a check of their own.
  return bytes.substr(std::min(offset, bytes.size()), size);
}

/// A little-endian number. Bytes beyond the end count as zeros.
template <class T>
T NumberAt(std::string_view bytes, size_t offset) {
  // Must start at zero, because `copy` fills only the bytes that exist. The bytes are taken in
  // memory order, which fits a little-endian machine: 34 12 gives 0x1234.
  T value = 0;
  Slice(bytes, offset).copy(reinterpret_cast<char*>(&value), sizeof value);
  return value;
}

/// The values of the "Zip64" block of an extra field, which is a chain of (id, size, values).
std::string_view WideValues(std::string_view extra) {
  // Each round drops at least the four bytes of id and size, so the loop ends even for a block of
  // size 0 or one that is cut short.
  while (!extra.empty()) {
    const auto size = NumberAt<std::uint16_t>(extra, 2);
    if (NumberAt<std::uint16_t>(extra, 0) == 1) return Slice(extra, 4, size);
    extra = Slice(extra, 4 + size);
  }
  return {};
}

/// The directory record at `offset`. Minizip only leads us to it: where `long` has 64 bits, its
/// version 1.1 overlooks the Zip64 block and so misreads every size and offset from 4 GiB on.
std::optional<ZipEntry> ReadEntry(std::string_view archive, std::uint64_t offset) {
  const std::string_view record = Slice(archive, offset);
  if (!record.starts_with("PK\1\2")) return std::nullopt;
  const auto name_size = NumberAt<std::uint16_t>(record, 28);
  ZipEntry entry{.name = std::string(Slice(record, 46, name_size)),
                 .size = NumberAt<std::uint32_t>(record, 24),
                 .packed_size = NumberAt<std::uint32_t>(record, 20),
                 .header_offset = NumberAt<std::uint32_t>(record, 42),
                 .checksum = NumberAt<std::uint32_t>(record, 16),
                 .method = NumberAt<std::uint16_t>(record, 10)};
  std::string_view wide =
      WideValues(Slice(record, 46 + name_size, NumberAt<std::uint16_t>(record, 30)));
  // The block holds only the values whose 32-bit field is full, in just this order. If `size` and
  // `header_offset` are 0xFFFFFFFF but `packed_size` is 100, the first eight bytes go to `size`,
  // `packed_size` stays, and the next eight go to `header_offset`.
  for (std::uint64_t* value : {&entry.size, &entry.packed_size, &entry.header_offset}) {
    if (*value != 0xFFFFFFFF || wide.empty()) continue;
    *value = NumberAt<std::uint64_t>(wide, 0);
    wide = Slice(wide, 8);
  }
  return entry;
}

/// What follows the entry's own header, with its name and extra field. Empty if there is none.
std::string_view PackedBytes(std::string_view archive, const ZipEntry& entry) {
  const std::string_view header = Slice(archive, entry.header_offset);
  if (!header.starts_with("PK\3\4")) return {};
  // The lengths come from this header, not from the directory, since the extra fields of the two
  // may differ. A name of 5 bytes and an extra field of 20 put the data at 30 + 5 + 20 = 55.
  const size_t size =
      30 + NumberAt<std::uint16_t>(header, 26) + NumberAt<std::uint16_t>(header, 28);
  return Slice(header, size, entry.packed_size);
}

}  // namespace

// `file_` is declared before `stream_`, so it exists when the stream takes its reference and is
// destroyed after it.
ZipWriter::ZipWriter(const Path& target) : file_(target), stream_(new ZipStream{file_.file()}) {
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &started_);
  zlib_filefunc64_def functions = stream_->Functions();
  zip_ = zipOpen2_64(target.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
  stream_->Check(zip_ != nullptr, kNotWritten);
}

ZipWriter::~ZipWriter() {
  // Without a `Commit` this releases minizip's state. Closing still writes through `stream_` and
  // `file_`, which live until this body is done; the result does not matter, as the target is not
  // replaced.
  if (zip_ != nullptr) zipClose(zip_, nullptr);
}

int ZipWriter::LevelFor(std::uint64_t size) {
  // The shift binds before the comparison. A file of 300 MiB gets 5, one of 100 MiB gets 8, and
  // one of exactly 16 MiB gets 9.
  if (size > 256 << 20) return 5;
  return size > 16 << 20 ? 8 : 9;
}

std::uint64_t ZipWriter::AddFile(const std::string& name, const File& file,
                                 const std::function<void(size_t)>& progress) {
  // Must live until `AddEntry` returns, which reads straight from the mapped bytes.
  const Mapping mapping(file);
  return AddEntry(name, mapping.bytes(), LevelFor(mapping.bytes().size()), progress);
}

void ZipWriter::AddBytes(const std::string& name, std::string_view bytes, int level) {
  AddEntry(name, bytes, level, {});
}

std::uint64_t ZipWriter::AddEntry(const std::string& name, std::string_view bytes, int level,
                                  const std::function<void(size_t)>& progress) {
  BeginEntry(name, level);
  std::uint64_t packed_size = 0;
  const std::uint32_t checksum = Deflate(bytes, level, [&](std::string_view packed, size_t size) {
    stream_->Check(zipWriteInFileInZip(zip_, packed.data(), packed.size()) == ZIP_OK, kNotWritten);
    packed_size += packed.size();
    if (progress) progress(size);
  });
  // Minizip saw only packed bytes, so it has to be told the original size and checksum.
  stream_->Check(zipCloseFileInZipRaw64(zip_, bytes.size(), checksum) == ZIP_OK, kNotWritten);
  return packed_size;
}

void ZipWriter::Commit() {
  // `zip_` is cleared before the check can throw, so the destructor does not close it again. If
  // closing fails, the file is not committed. No entry can be added afterwards.
  stream_->Check(zipClose(std::exchange(zip_, nullptr), nullptr) == ZIP_OK, kNotWritten);
  file_.Commit();
}

void ZipWriter::BeginEntry(const std::string& name, int level) {
  zip_fileinfo info{};
  info.tmz_date.tm_sec = started_.tm_sec;
  info.tmz_date.tm_min = started_.tm_min;
  info.tmz_date.tm_hour = started_.tm_hour;
  info.tmz_date.tm_mday = started_.tm_mday;
  info.tmz_date.tm_mon = started_.tm_mon;
  info.tmz_date.tm_year = started_.tm_year + 1900;
  // `raw` makes minizip store the bytes as they come, already deflated. `zip64` is set for every
  // entry because room for 64-bit sizes must be reserved before the packed size is known.
  const int result = zipOpenNewFileInZip4_64(
      zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, /*raw=*/1,
      MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY, /*password=*/nullptr, 0, /*versionMadeBy=*/0,
      /*flagBase=*/0, /*zip64=*/1);
  stream_->Check(result == ZIP_OK, kNotWritten);
}

ZipReader::ZipReader(const Path& path) : file_(path, File::Mode::Read) {
  // Declared before `zip`, so it still exists when `unzClose` runs at the end or after an
  // exception.
  ZipStream stream{file_};
  zlib_filefunc64_def functions = stream.Functions();
  const std::unique_ptr<void, int (*)(void*)> zip(unzOpen2_64(path.c_str(), &functions), unzClose);
  unz_global_info64 archive{};
  stream.Check(zip && unzGetGlobalInfo64(zip.get(), &archive) == UNZ_OK, kNotZip);

  const Mapping mapping(file_);
  for (ZPOS64_T number = 0; number < archive.number_entry; ++number) {
    // Opening leaves the first entry current, so only the later ones need a step. For entry 0 the
    // check still throws a kept failure.
    stream.Check(number == 0 || unzGoToNextFile(zip.get()) == UNZ_OK, kNotZip);
    const auto entry = ReadEntry(mapping.bytes(), unzGetOffset64(zip.get()));
    stream.Check(entry.has_value(), kNotZip);
    entries_.push_back(*entry);
  }
}

void ZipReader::Extract(const ZipEntry& entry,
                        const std::function<void(std::string_view)>& take) const {
  const Error damaged(file_.path(), Reason::ZipEntryDamaged, {.name = entry.name});
  std::uint64_t size = 0;
  uLong checksum = 0;
  const auto check_and_take = [&](std::string_view piece) {
    size += piece.size();
    // Checked before the piece is passed on, so `take` never gets more bytes than the entry
    // claims, however much the data unpacks to.
    if (size > entry.size) throw damaged;
    checksum = crc32_z(checksum, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
    take(piece);
  };

  const Mapping mapping(file_);
  const std::string_view packed = PackedBytes(mapping.bytes(), entry);
  if (entry.method == kStored) {
    for (size_t at = 0; at < packed.size(); at += kPieceSize) {
      check_and_take(packed.substr(at, kPieceSize));
    }
  } else if (entry.method != Z_DEFLATED || !Inflate(packed, check_and_take)) {
    // This also covers methods other than stored and deflated.
    throw damaged;
  }
  // By now `take` has had the pieces, so the caller must not rely on them until `Extract` has
  // returned. A packed range cut off by the end of the file shows here as a wrong size.
  if (size != entry.size || checksum != entry.checksum) throw damaged;
}

}  // namespace zol::platform
