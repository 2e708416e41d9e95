/*
 * Saves a profile by preparing a copy of its file list, letting the writer for the target's
 * extension store those files, and only then moving the results back into the profile. The writers
 * call StoreEach, which feeds them one open working file after another and runs their commit at
 * the end.
 */
#include "profilefiles/save.h"

#include "profilefiles/archives.h"
#include "profilefiles/metadata.h"

namespace zol::profilefiles {
namespace {

using profile::FileKind;
using profile::Profile;
using profile::StoredFile;
using profile::TableId;

ArchiveContents ContentsOf(Profile& profile, const core::Options& options) {
  FillVersionAndId(profile);
  profile.CountRecords();
  // The list of files is copied, so a failed save leaves the profile's own marks and sizes alone.
  ArchiveContents contents{profile.version,   profile.guid,          profile.pack_client,
                           profile.code_page, profile.folder.path(), profile.files};
  // The options must be applied before the loop below, which reads `may_save`.
  if (profile.new_file) {
    contents.pack_client = options.save_pack_utility;
    contents.files.SetSave(TableId::SourceTree, options.save_source_tree);
    contents.files.SetSave(TableId::CallTree, options.save_call_tree);
  }
  for (StoredFile& stored : contents.files) {
    // A necessary file that is gone must fail the save, for the archive would never open.
    stored.saved = stored.necessary || (stored.may_save && platform::FileExists(stored.file));
    // Clears what an earlier archive noted; StoreEach and the writer fill these in afresh.
    stored.packed = false;
    stored.size = stored.packed_size = 0;
  }
  return contents;
}

platform::File OpenWorkingFile(const StoredFile& stored, core::Services& services) {
  const auto open = [&] { return platform::File(stored.file, platform::File::Mode::Read); };
  try {
    return open();
  } catch (const Error&) {
    services.log.Warn(services.texts.ReadString(Text::XXLog_SaveOFile, {{"%File%", stored.key}}));
    // The second attempt is the last: its error passes to the caller, which reports it for that
    // table.
    return open();
  }
}

}  // namespace

void ArchiveContents::StoreEach(core::Services& services, core::Indicator indicator,
                                const Store& store, const std::function<void()>& commit) {
  const core::Texts& texts = services.texts;
  std::uint64_t bytes = 0;
  for (const StoredFile& stored : files) {
    // Must select the same files as the loop below. Two files of 100 and 300 bytes give 400 steps
    // in all.
    if (stored.saved) bytes += platform::FileSize(stored.file);
  }
  core::LongOperation operation(
      services, texts.ReadString(Text::XXF000_valDtl_SaveData),
      {.total = bytes, .indicator = indicator, .timing_line = kAllFilesTiming});
  for (StoredFile& stored : files) {
    if (!stored.saved) continue;
    const core::Stopwatch stopwatch;
    core::OrRefuse(profile::AboutTable(texts, Text::XXLog_SF_NCXXTY00, stored.group), texts, [&] {
      const platform::File file = OpenWorkingFile(stored, services);
      // Set before `store` runs, so the writer already finds the size in the descriptor.
      stored.size = file.Size();
      store(stored, file, operation);
    });
    services.log.Note(stored.key + " " + stopwatch.ElapsedText());
  }
  // A file that fails throws out of the loop, so an incomplete archive is never committed.
  operation.Await(commit);
}

bool Save(Profile& profile, const Path& target, core::Services& services) {
  const std::string failure =
      services.texts.ReadString(Text::XXLog_SaveUN, {{"%File%", target.native()}});
  return core::RunOperation(services, profile.name(), failure, [&] {
    const std::optional<FileKind> kind = profile::KindOfFile(target);
    // An index export or an unknown extension is turned away before anything is prepared or
    // written.
    if (kind != FileKind::Zol && kind != FileKind::Zolx) throw core::Refusal(failure);
    ArchiveContents contents = ContentsOf(profile, services.options);
    (kind == FileKind::Zol ? WriteTableArchive : WriteZipArchive)(contents, target, services);

    // Reached only after the writer has returned; if it throws, the profile keeps its old file,
    // list and flags.
    profile.files = std::move(contents.files);
    profile.pack_client = contents.pack_client;
    profile.SetFile(target);
    profile.changed = profile.new_file = false;
  });
}

}  // namespace zol::profilefiles
