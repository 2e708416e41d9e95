#pragma once

#include <functional>

#include "core/services.h"
#include "platform/file.h"
#include "profile/profile.h"

/// The two kinds of archive, as saving and opening use them. All throw `Error` or `Refusal`.
namespace zol::profilefiles {

/// What a save is to write. The writer notes in `files` how it stored each of them.
struct ArchiveContents {
  std::string version;
  std::string guid;
  std::string pack_client;
  platform::CodePage code_page;
  Path working_folder;
  /// Those that are `saved` go into the archive.
  profile::StoredFiles files;

  /// Calls `store(descriptor, open working file, operation)` for each of those in turn. The
  /// operation has a step for each byte. A failure is reported as one of that file's table.
  /// `commit` then finishes the archive, on another thread.
  using Store =
      std::function<void(profile::StoredFile&, const platform::File&, core::LongOperation&)>;
  void StoreEach(core::Services& services, core::Indicator indicator, const Store& store,
                 const std::function<void()>& commit);
};

/// These replace the target whole or not at all.
void WriteTableArchive(ArchiveContents& contents, const Path& target, core::Services& services);
void WriteZipArchive(ArchiveContents& contents, const Path& target, core::Services& services);

/// These restore the working files of a fresh profile from its `file`, mark them as `saved`, and
/// set the profile's version, identity and pack utility.
void ReadTableArchive(profile::Profile& profile, core::Services& services);
void ReadZipArchive(profile::Profile& profile, core::Services& services);

/// The timing line of the operation that goes through the files of an archive.
inline const std::string kAllFilesTiming = "All files...  %Time%";

}  // namespace zol::profilefiles
