#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/file.h"

namespace zol::core {

/// The list "ZOL.LST" of the working folders in the user's private temporary folder, shared by all
/// running instances. Whatever is listed and not locked by its owner was left by a run that died.
class WorkingFiles {
 public:
  explicit WorkingFiles(Path folder) : folder_(std::move(folder)) {}

  const Path& folder() const { return folder_; }

  /// The clean-up at the start: deletes what dead runs left. Nothing outside the private folder is
  /// ever deleted, whatever the list says. False when the list cannot be read or written.
  bool DeleteFiles();

 private:
  friend class WorkingFolder;

  /// Passes the entries through `change` while no other instance can. Throws `Error`.
  void ChangeList(const std::function<void(std::vector<std::string>&)>& change);

  Path folder_;
};

/// A folder of working files that belongs to one owner, such as a profile. It is listed and locked
/// while the owner lives, and is then deleted with all in it.
class WorkingFolder {
 public:
  /// Throws `Error`.
  explicit WorkingFolder(WorkingFiles& list);
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder();

  const Path& path() const { return path_; }

 private:
  WorkingFiles& list_;
  Path path_;
  platform::File lock_;
};

}  // namespace zol::core
