#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/code_page.h"
#include "platform/folder_listing.h"
#include "platform/path.h"

namespace zol::platform {

/// A path as a log or a project names it, such as "c:\app\main.fxp": bytes in the code page of the
/// profile, kept as they came. Both "\" and "/" separate; blanks around the whole do not count.
class LoggedPath {
 public:
  LoggedPath() = default;
  explicit LoggedPath(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  std::string_view Trimmed() const;
  std::string_view FileName() const;
  std::string_view Stem() const;
  /// Without the dot; empty when the file name has none.
  std::string_view Extension() const;
  /// What stands before the file name, with its last separator.
  std::string_view Folder() const;
  LoggedPath WithExtension(std::string_view extension) const;

  bool operator==(const LoggedPath&) const = default;

 private:
  std::string text_;
};

/// Finds the local file that a logged path stands for. Names are matched ignoring case, and only a
/// regular file is ever the answer.
///
///  - A path with a drive is looked for on that drive of Wine.
///  - A path from the root is looked for as it is.
///  - Failing that, its drive, share or root stands for the start folder, or for the nearest folder
///    above it under which the whole path exists.
///  - Any other path begins at the start folder.
///
/// Folder listings are remembered, so a resolver serves one import and is then thrown away.
class PathResolver {
 public:
  PathResolver(const Path& start_folder, CodePage code_page);

  std::optional<Path> Find(const LoggedPath& logged);

 private:
  std::optional<Path> FindBelow(const Path& folder, std::span<const std::string> names);
  const FolderListing& List(const Path& folder);

  Path start_folder_;
  CodePage code_page_;
  std::unordered_map<std::string, FolderListing> listings_;
};

}  // namespace zol::platform
