/*
 * Packs a profile's stored files into a ZIP archive and unpacks them again. Writing adds each file
 * under its key and then a metadata entry with the version and guid, and commits last. Reading
 * takes the metadata first, adds up the sizes of the entries whose names are known keys, checks
 * the room in the profile's folder and only then extracts, marking each `StoredFile` once its file
 * is complete.
 */
#include <algorithm>
#include <limits>

#include "platform/zip.h"
#include "profilefiles/archives.h"
#include "profilefiles/metadata.h"
#include "profilefiles/space.h"

namespace zol::profilefiles {
namespace {

using platform::ZipEntry;
using profile::kZipClient;
using profile::StoredFile;

const std::string kMetadataEntry = "metadata.ini";

Metadata ReadMetadata(platform::ZipReader& zip, const Path& path, const core::Texts& texts) {
  const auto entry = std::ranges::find(zip.entries(), kMetadataEntry, &ZipEntry::name);
  // The size is checked before extraction because the whole entry is gathered in one string. A
  // missing entry and one that is too large give the same refusal.
  if (entry == zip.entries().end() || entry->size > Metadata::kMostBytes) {
    throw core::Refusal(path.native() + "\r\n" + texts.ReadString(Text::NotAZolxFile));
  }
  std::string text;
  zip.Extract(*entry, [&](std::string_view piece) { text += piece; });
  return Metadata::Parse(text);
}

void Extract(platform::ZipReader& zip, const ZipEntry& entry, StoredFile& stored,
             core::LongOperation& operation) {
  platform::AtomicFile file(stored.file, platform::Durability::Temporary);
  zip.Extract(entry, [&](std::string_view piece) {
    file.Write(piece);
    operation.Step(piece.size());
  });
  // The flags and sizes follow the commit, so an error while unpacking leaves `stored` unchanged.
  file.Commit();
  stored.saved = stored.may_save = stored.packed = true;
  stored.size = entry.size;
  stored.packed_size = entry.packed_size;
}

}  // namespace

void WriteZipArchive(ArchiveContents& contents, const Path& target, core::Services& services) {
  platform::ZipWriter zip(target);
  // Takes the level of the file added last, for use by the metadata entry; it stays 5 when no file
  // was added before that.
  int level = 5;
  contents.StoreEach(
      services, core::Indicator::Packing,
      [&](StoredFile& stored, const platform::File& file, core::LongOperation& operation) {
        stored.packed_size =
            zip.AddFile(stored.key, file, [&](size_t bytes) { operation.Step(bytes); });
        stored.packed = true;
        level = platform::ZipWriter::LevelFor(stored.size);
      },
      [&] {
        zip.AddBytes(kMetadataEntry, Metadata{contents.version, contents.guid}.Format(), level);
        zip.Commit();
      });
  contents.pack_client = kZipClient;
}

void ReadZipArchive(profile::Profile& profile, core::Services& services) {
  platform::ZipReader zip(profile.file);
  const Metadata metadata = ReadMetadata(zip, profile.file, services.texts);
  profile.version = metadata.version;
  profile.guid = metadata.guid;
  profile.pack_client = kZipClient;

  // Only our own keys are taken for names, so no entry decides where anything is written.
  std::uint64_t bytes = 0;
  for (const ZipEntry& entry : zip.entries()) {
    if (profile.files.Find(entry.name) == nullptr) continue;
    // Adds at most what is left below the maximum, so the sum stops there instead of wrapping: at
    // 10 below it, an entry of 50 adds 10. A wrapped sum would look small and pass the check of
    // the space.
    bytes += std::min(entry.size, std::numeric_limits<std::uint64_t>::max() - bytes);
  }
  if (const auto lack = LackOfSpace(bytes, profile.folder.path(), services.texts)) {
    throw core::Refusal(profile.file.native() + "\r\n" + *lack);
  }

  core::LongOperation operation(services, services.texts.ReadString(Text::XXLog_Open_ReadZOLFile),
                                {.total = bytes, .timing_line = kAllFilesTiming});
  for (const ZipEntry& entry : zip.entries()) {
    StoredFile* stored = profile.files.Find(entry.name);
    if (stored == nullptr) continue;
    const core::Stopwatch stopwatch;
    try {
      Extract(zip, entry, *stored, operation);
    } catch (const Error& error) {
      services.log.Warn(services.texts.ReadString(
          Text::XXLog_OpenUnPack,
          {{"%Error%", std::to_string(error.code())}, {"%File%", entry.name}}));
      throw;
    }
    services.log.Note(entry.name + " " + stopwatch.ElapsedText());
  }
}

}  // namespace zol::profilefiles
