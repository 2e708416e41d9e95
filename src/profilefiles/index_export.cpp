#include "profilefiles/index_export.h"

#include <memory>
#include <vector>

#include "platform/strings.h"
#include "profilefiles/metadata.h"

namespace zol::profilefiles {
namespace {

using platform::AtomicFile;
using platform::File;
using profile::Profile;
using profile::StoredFile;
using profile::TableId;

/// The name in the export of the file with that key. Only the indexes of the log keep their
/// extension in upper case.
Path SideFile(const Path& header, const Path& key) {
  const std::string extension = key.extension();
  const bool is_log_index = platform::Contains(key.native(), "_");
  return header.parent_path() /
         header.stem()
             .concat("_")
             .concat(key.stem().native())
             .concat(is_log_index ? extension : platform::ToLower(extension));
}

class Exporter {
 public:
  Exporter(Profile& profile, const Path& header, core::Services& services)
      : profile_(profile), header_(header), services_(services) {
    for (const StoredFile& stored : profile.files) {
      copies_.push_back(
          {stored.group, stored.file, SideFile(header, stored.key), stored.necessary});
      // Archives leave out the indexes of the necessary tables.
      if (stored.main && stored.necessary) {
        copies_.push_back({stored.group, tables::StructuralIndexPathOf(stored.file),
                           SideFile(header, Path(stored.key).replace_extension("CDX"))});
      }
    }
  }

  void Run() {
    LockEarlierExport();
    FillVersionAndId(profile_);
    AtomicFile header(header_);
    header.Write(Metadata{profile_.version, profile_.guid}.Format());
    header.file().Sync();
    CopyTables();

    // Two programs that export to one new name have no earlier tables to meet on. They take turns,
    // or the export would have files of both.
    File turn(services_.working_files.folder(), File::Mode::Folder);
    turn.WaitForLock(platform::Lock::Exclusive);
    platform::RemoveFile(header_);
    for (Copy& copy : copies_) {
      // A file that stayed, such as the time index of another profile, would be taken for ours.
      while (const auto earlier = platform::FindIgnoringCase(copy.target)) {
        platform::RemoveFile(*earlier);
      }
      if (copy.file) copy.file->Commit();
    }
    header.Commit();
  }

 private:
  struct Copy {
    TableId table;
    Path source;
    Path target;
    bool necessary = false;
    std::unique_ptr<AtomicFile> file;
  };

  /// The tables of an export that is open, here or in another program, are locked.
  void LockEarlierExport() {
    const auto refuse = [&](Text text, const Path& file) {
      throw core::Refusal(services_.texts.ReadString(text, {{"%File%", file.native()}}));
    };
    const std::optional<Path> earlier_header = platform::FindIgnoringCase(header_);
    if (earlier_header.value_or(header_) != header_) {
      refuse(Text::ExportDiffersInCase, *earlier_header);
    }
    for (const Copy& copy : copies_) {
      const std::optional<Path> earlier = platform::FindIgnoringCase(copy.target);
      if (!earlier) continue;
      File& file = locks_.emplace_back(*earlier, File::Mode::Read);
      if (!file.TryLock(platform::Lock::Exclusive)) refuse(Text::ExportIsOpen, header_);
    }
  }

  void CopyTables() {
    const core::Texts& texts = services_.texts;
    std::uint64_t bytes = 0;
    for (const Copy& copy : copies_) bytes += platform::FileSize(copy.source);
    core::LongOperation operation(services_, "",
                                  {.total = bytes, .indicator = core::Indicator::Saving});
    for (Copy& copy : copies_) {
      if (!copy.necessary && !platform::FileExists(copy.source)) continue;
      operation.SetText(profile::AboutTable(texts, Text::XXLog_valExportFile, copy.table));
      core::OrRefuse(profile::AboutTable(texts, Text::XXLog_msgExportFileF, copy.table), texts,
                     [&] {
                       copy.file = std::make_unique<AtomicFile>(copy.target);
                       platform::ReadPieces(File(copy.source, File::Mode::Read), 512 << 10,
                                            [&](std::string_view piece) {
                                              copy.file->Write(piece);
                                              operation.Step(piece.size());
                                            });
                       operation.Await([&] { copy.file->file().Sync(); });
                     });
    }
  }

  Profile& profile_;
  const Path& header_;
  core::Services& services_;
  std::vector<Copy> copies_;
  std::vector<File> locks_;
};

}  // namespace

bool Export(Profile& profile, const Path& header, core::Services& services) {
  const std::string failure =
      services.texts.ReadString(Text::XXLog_OpenCRFile, {{"%File%", header.native()}});
  return core::RunOperation(services, profile.name(), failure,
                            [&] { Exporter(profile, header, services).Run(); });
}

void UseIndexExport(Profile& profile, core::Services& services) {
  const bool is_small = platform::FileSize(profile.file) <= Metadata::kMostBytes;
  const Metadata metadata = Metadata::Parse(is_small ? platform::ReadFile(profile.file) : "");
  if (metadata.version.starts_with(Metadata::kNoVersion)) {
    throw core::Refusal(services.texts.ReadString(Text::XXLog_msgInvalidFormatZOLFile,
                                                  {{"%File%", profile.file.native()}}));
  }
  profile.version = metadata.version;
  profile.guid = metadata.guid;
  for (StoredFile& stored : profile.files) {
    const Path side = SideFile(std::filesystem::absolute(profile.file), stored.key);
    // An optional index is often missing, and looking for it in any case would list the folder.
    const std::optional<Path> found =
        stored.necessary ? platform::FindIgnoringCase(side) : platform::FindInEitherCase(side);
    stored.file = found.value_or(side);
    stored.saved = found.has_value();
    stored.may_save |= stored.saved;
    stored.size = platform::FileSize(stored.file);
  }
}

}  // namespace zol::profilefiles
