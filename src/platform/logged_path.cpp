/*
 * Takes a logged path apart as views on its own text, and searches the disk for the file it names.
 * Find decodes the path, sorts it by its root, reduces it to a list of names and walks that list
 * below one folder after another until a regular file turns up. The walk reads folders through a
 * cache that lives as long as the resolver.
 */
#include "platform/logged_path.h"

#include <algorithm>

#include "platform/environment.h"
#include "platform/strings.h"

namespace zol::platform {
namespace {

namespace fs = std::filesystem;

enum class Root { None, Plain, Drive, Share };

// Expects backslashes already turned into slashes. The share is tested first, because "//server"
// begins with "/" too.
Root RootOf(std::string_view path) {
  if (path.starts_with("//")) return Root::Share;
  if (path.starts_with('/')) return Root::Plain;
  return path.size() >= 2 && path[1] == ':' ? Root::Drive : Root::None;
}

/// The names after the root, with "." and ".." worked out. Only a path without a root can keep
/// ".." at its beginning.
std::vector<std::string> NamesOf(std::string_view path, Root root) {
  if (root == Root::Drive) path.remove_prefix(2);
  int root_names = root == Root::Share ? 2 : 0;  // The server and the share.
  std::vector<std::string> names;
  for (const std::string_view name : Split(path, '/')) {
    // Empty names and "." do not use up the two names of a share: "//server/share/./app/a.prg"
    // leaves "app" and "a.prg".
    if (name.empty() || name == "." || root_names-- > 0) continue;
    if (name == ".." && !names.empty() && names.back() != "..") {
      names.pop_back();
    } else if (name != ".." || root == Root::None) {
      names.emplace_back(name);
    }
  }
  return names;
}

Path WineDrive(std::string_view drive) {
  return Path(GetEnvironment("WINEPREFIX").value_or(HomeFolder() / ".wine")) / "dosdevices" /
         ToLower(drive);
}

}  // namespace

std::string_view LoggedPath::Trimmed() const { return Trim(text_); }

std::string_view LoggedPath::Folder() const {
  // Without a separator find_last_of gives npos, and npos + 1 is 0, so the folder is empty.
  return Trimmed().substr(0, Trimmed().find_last_of("\\/") + 1);
}

std::string_view LoggedPath::FileName() const { return Trimmed().substr(Folder().size()); }

std::string_view LoggedPath::Stem() const { return FileName().substr(0, FileName().rfind('.')); }

std::string_view LoggedPath::Extension() const {
  // For "main" the stem is the whole name, so 5 is cut back to 4; substr would throw beyond the
  // end.
  return FileName().substr(std::min(Stem().size() + 1, FileName().size()));
}

LoggedPath LoggedPath::WithExtension(std::string_view extension) const {
  return LoggedPath(std::string(Folder()).append(Stem()).append(".").append(extension));
}

// Find climbs by parent_path, which needs an absolute path to get as far as the root.
PathResolver::PathResolver(const Path& start_folder, CodePage code_page)
    : start_folder_(fs::absolute(start_folder).lexically_normal()), code_page_(code_page) {}

std::optional<Path> PathResolver::Find(const LoggedPath& logged) {
  const std::string path = ReplaceAll(code_page_.Decode(logged.Trimmed()), "\\", "/");
  const Root root = RootOf(path);
  const std::vector<std::string> names = NamesOf(path, root);

  if (root == Root::None) return FindBelow(start_folder_, names);
  if (root != Root::Share) {
    const Path first_guess = root == Root::Drive ? WineDrive(path.substr(0, 2)) : "/";
    if (auto found = FindBelow(first_guess, names)) return found;
  }
  // With the start folder "/data/app/src", "c:\app\src\a.prg" is tried there, then below
  // "/data/app", and is found below "/data". The root is the last folder tried.
  for (Path folder = start_folder_;; folder = folder.parent_path()) {
    if (auto found = FindBelow(folder, names)) return found;
    if (!folder.has_relative_path()) return std::nullopt;
  }
}

std::optional<Path> PathResolver::FindBelow(const Path& folder,
                                            std::span<const std::string> names) {
  // Several spellings of a name can stand side by side, so each step may have several outcomes.
  // The limit keeps links that lead in circles from multiplying them.
  constexpr size_t kMostSpellings = 16;
  std::vector<Path> reached{folder};
  for (const std::string& name : names) {
    std::vector<Path> next;
    for (const Path& parent : reached) {
      const FolderListing& listing = List(parent);
      const auto spellings = listing.Spellings(name);
      if (!spellings.empty()) {
        for (const std::string& spelling : spellings) {
          // An exact spelling goes to the front, because the cut to the limit drops paths from the
          // back.
          next.insert(spelling == name ? next.begin() : next.end(), parent / spelling);
        }
      } else if (name == ".." || (listing.empty() && NullTermined(name) == name)) {
        next.push_back(parent / name);  // A folder may let us through without showing its names.
      }
    }
    if (next.empty()) return std::nullopt;
    next.resize(std::min(next.size(), kMostSpellings));
    reached = std::move(next);
  }
  const auto found = std::ranges::find_if(reached, FileExists);
  if (found == reached.end()) return std::nullopt;
  return *found;
}

const FolderListing& PathResolver::List(const Path& folder) {
  // Builds a listing only for a new folder. References into an unordered_map survive later
  // insertions.
  return listings_.try_emplace(folder.native(), folder).first->second;
}

}  // namespace zol::platform
