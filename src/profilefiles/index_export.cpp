#include "profilefiles/index_export.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/strings.h"
#include "profilefiles/metadata.h"
#include "tables/stamp.h"

namespace zol::profilefiles {
namespace {

using platform::AtomicFile;
using platform::File;
using profile::Profile;
using profile::StoredFile;
using profile::TableId;
using tables::Stamp;

/// Whether the file is stamped otherwise or not at all: one that another export wrote, or an
/// earlier version. A file too short to hold a stamp is left to its reader.
bool IsStranger(const Path& file, const Stamp& stamp) {
  if (!platform::FileExists(file)) return false;
  const std::optional<Stamp> found = tables::ReadStamp(file);
  return found && *found != stamp;
}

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
    const Stamp stamp = Stamp::Fresh();
    AtomicFile header(header_);
    header.Write(Metadata{profile_.version, profile_.guid, stamp.Text()}.Format());
    header.file().Sync();
    CopyTables(stamp);

    // Two programs that export to one new name have no earlier tables to meet on. They take turns,
    // or the export would have files of both.
    const std::optional<File> turn = TakeTurn();
    platform::RemoveFile(header_);
    for (Copy& copy : copies_) {
      // A file that stayed, such as the time index of another profile, would be taken for ours.
      while (const auto earlier = platform::FindIgnoringCase(copy.target)) {
        platform::RemoveFile(*earlier);
      }
      if (copy.file) copy.file->Commit();
    }
    header.Commit();
    // Programs on two machines that share the folder see no lock of each other. Of two that
    // renamed at the same time, the one that finished last sees what they left.
    if (!IsOwn(stamp)) {
      throw core::Refusal(
          services_.texts.ReadString(Text::ExportWrittenOver, {{"%File%", header_.native()}}));
    }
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

  /// The lock on the export's folder, where its disk keeps one. Where it does not, the check
  /// after the renames is left.
  std::optional<File> TakeTurn() const {
    try {
      File folder(platform::FolderOf(header_), File::Mode::Folder);
      folder.WaitForLock(platform::Lock::Exclusive);
      return folder;
    } catch (const Error&) {
      return std::nullopt;
    }
  }

  /// Whether the header and every side file are those that this export wrote.
  bool IsOwn(const Stamp& stamp) const {
    std::vector<Path> targets;
    for (const Copy& copy : copies_) targets.push_back(copy.target);
    try {
      return Metadata::Parse(platform::ReadFile(header_)).stamp == stamp.Text() &&
             std::ranges::none_of(targets,
                                  [&](const Path& file) { return IsStranger(file, stamp); });
    } catch (const Error&) {
      return false;  // Another program took the file away.
    }
  }

  void CopyTables(const Stamp& stamp) {
    const core::Texts& texts = services_.texts;
    std::uint64_t bytes = 0;
    for (const Copy& copy : copies_) bytes += platform::FileSize(copy.source);
    core::LongOperation operation(services_, "",
                                  {.total = bytes, .indicator = core::Indicator::Saving});
    for (Copy& copy : copies_) {
      if (!copy.necessary && !platform::FileExists(copy.source)) continue;
      operation.SetText(profile::AboutTable(texts, Text::XXLog_valExportFile, copy.table));
      core::OrRefuse(
          profile::AboutTable(texts, Text::XXLog_msgExportFileF, copy.table), texts, [&] {
            copy.file = std::make_unique<AtomicFile>(copy.target);
            platform::ReadPieces(File(copy.source, File::Mode::Read), 512 << 10,
                                 [&](std::string_view piece) {
                                   copy.file->Write(piece);
                                   operation.Step(piece.size());
                                 });
            tables::WriteStamp(copy.file->file(), tables::StampPlaceOf(copy.target).value(), stamp);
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

/// Files of another export, or of an earlier version, are not taken for the export's own: a table
/// is refused, and what is worked out from the tables is built afresh. Only the headers are read,
/// so that opening stays as quick as it is.
void RequireOneExport(Profile& profile, const std::string& text, core::Services& services) {
  const std::optional<Stamp> stamp = Stamp::FromText(text);
  const auto refuse = [&](Text reason, const Path& name) {
    throw core::Refusal(services.texts.ReadString(
        reason, {{"%File%", profile.file.native()}, {"%Name%", name.filename().native()}}));
  };
  if (!stamp) refuse(Text::XXLog_msgInvalidFormatZOLFile, profile.file);
  const auto is_stranger = [&](const StoredFile& stored) {
    return stored.saved && IsStranger(stored.file, *stamp);
  };
  for (const StoredFile& stored : profile.files) {
    if (stored.necessary && is_stranger(stored)) refuse(Text::ExportOfTwoWriters, stored.file);
  }
  for (StoredFile& stored : profile.files) {
    if (stored.necessary) {
      // The structural indexes of the tables that are always stored are named by no stored file.
      if (!stored.main || stored.group == TableId::LogRows) continue;
      const Path index = tables::StructuralIndexPathOf(stored.file);
      if (IsStranger(index, *stamp)) platform::RemoveFile(index);
    } else if (is_stranger(stored)) {
      if (stored.group == TableId::LogRows) {
        platform::RemoveFile(stored.file);
      } else {
        profile.files.Main(stored.group).saved = false;  // The tree, with all of its files.
      }
    }
  }
  profile.stamp = *stamp;
}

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
  if (!metadata.stamp.empty()) RequireOneExport(profile, metadata.stamp, services);
}

}  // namespace zol::profilefiles
