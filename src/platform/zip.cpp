#include "platform/zip.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "platform/deflate.h"
#include "platform/error.h"
#include "platform/mapping.h"

namespace zol::platform {

/// Lets minizip work on a `File`. An exception must not pass through C code, so it is kept until
/// the library has returned.
struct ZipStream {
  File& file;
  std::uint64_t position = 0;
  std::exception_ptr failure;

  static ZipStream& Of(voidpf handle) { return *static_cast<ZipStream*>(handle); }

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
    return size;
  }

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

  void Check(bool succeeded, std::string_view problem) const {
    if (failure) std::rethrow_exception(failure);
    if (!succeeded) throw Error(file.path(), problem);
  }
};

namespace {

constexpr size_t kPieceSize = 1 << 20;
constexpr std::string_view kNotWritten = "cannot write the archive";
constexpr std::string_view kNotZip = "not a ZIP archive, or a damaged one";

}  // namespace

ZipWriter::ZipWriter(const Path& target) : file_(target), stream_(new ZipStream{file_.file()}) {
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &started_);
  zlib_filefunc64_def functions = stream_->Functions();
  zip_ = zipOpen2_64(target.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
  stream_->Check(zip_ != nullptr, kNotWritten);
}

ZipWriter::~ZipWriter() {
  if (zip_ != nullptr) zipClose(zip_, nullptr);
}

int ZipWriter::LevelFor(std::uint64_t size) {
  if (size > 256 << 20) return 5;
  return size > 16 << 20 ? 8 : 9;
}

std::uint64_t ZipWriter::AddFile(const std::string& name, const File& file,
                                 const std::function<void(size_t)>& progress) {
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
  stream_->Check(zipCloseFileInZipRaw64(zip_, bytes.size(), checksum) == ZIP_OK, kNotWritten);
  return packed_size;
}

void ZipWriter::Commit() {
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
  const int result = zipOpenNewFileInZip4_64(
      zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, /*raw=*/1,
      MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY, /*password=*/nullptr, 0, /*versionMadeBy=*/0,
      /*flagBase=*/0, /*zip64=*/1);
  stream_->Check(result == ZIP_OK, kNotWritten);
}

ZipReader::ZipReader(const Path& path)
    : file_(path, File::Mode::Read),
      stream_(new ZipStream{file_}),
      zip_(nullptr, [](void* zip) { unzClose(zip); }) {
  zlib_filefunc64_def functions = stream_->Functions();
  zip_.reset(unzOpen2_64(path.c_str(), &functions));
  unz_global_info64 archive{};
  stream_->Check(zip_ && unzGetGlobalInfo64(zip_.get(), &archive) == UNZ_OK, kNotZip);

  for (ZPOS64_T number = 0; number < archive.number_entry; ++number) {
    unz_file_info64 info{};
    std::array<char, 261> name{};
    unz64_file_pos position{};
    stream_->Check((number == 0 || unzGoToNextFile(zip_.get()) == UNZ_OK) &&
                       unzGetCurrentFileInfo64(zip_.get(), &info, name.data(), name.size() - 1,
                                               nullptr, 0, nullptr, 0) == UNZ_OK &&
                       unzGetFilePos64(zip_.get(), &position) == UNZ_OK,
                   kNotZip);
    entries_.push_back({name.data(), info.uncompressed_size, info.compressed_size,
                        position.pos_in_zip_directory, position.num_of_file});
  }
}

ZipReader::~ZipReader() = default;

void ZipReader::Extract(const ZipEntry& entry, const std::function<void(std::string_view)>& take) {
  const std::string damaged = "the entry " + entry.name + " is damaged";
  const unz64_file_pos position{entry.directory_offset, entry.number};
  stream_->Check(
      unzGoToFilePos64(zip_.get(), &position) == UNZ_OK && unzOpenCurrentFile(zip_.get()) == UNZ_OK,
      damaged);
  std::string piece(kPieceSize, '\0');
  std::uint64_t size = 0;
  while (const int count = unzReadCurrentFile(zip_.get(), piece.data(), piece.size())) {
    stream_->Check(count > 0, damaged);
    size += count;
    take(std::string_view(piece).substr(0, count));
  }
  // The library compares the checksum only when the entry had the size that it claims.
  stream_->Check(unzCloseCurrentFile(zip_.get()) == UNZ_OK && size == entry.size, damaged);
}

}  // namespace zol::platform
