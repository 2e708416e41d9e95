/*
 * Looks files up, measures and deletes them, and derives new paths from old ones. FileExists and
 * FileSize turn a failure into false or 0, while RemoveFile and FreeSpace throw.
 */
#include "platform/path.h"

#include "platform/error.h"
#include "platform/folder_listing.h"
#include "platform/strings.h"

namespace zol::platform {

namespace fs = std::filesystem;

bool FileExists(const Path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::uint64_t FileSize(const Path& path) {
  std::error_code error;
  const std::uint64_t size = fs::file_size(path, error);
  // On failure file_size gives the largest number there is, which must not pass for a size.
  return error ? 0 : size;
}

std::optional<Path> FindIgnoringCase(const Path& path) {
  if (FileExists(path)) return path;
  // The least name wins, so that the choice does not depend on the order of the listing.
  for (const std::string& name : ListingOf(FolderOf(path))->Spellings(path.filename().native())) {
    Path found = path.parent_path() / name;
    if (FileExists(found)) return found;  // A remembered listing may name a file that has gone.
  }
  return std::nullopt;
}

std::optional<Path> FindInEitherCase(const Path& path) {
  const std::string name = path.filename().native();
  // "Main.Dbf" is tried as "Main.Dbf", "main.dbf" and "MAIN.DBF"; a file named "Main.dbf" is not
  // found.
  for (const std::string& spelling : {name, ToLower(name), ToUpper(name)}) {
    Path found = path.parent_path() / spelling;
    if (FileExists(found)) return found;
  }
  return std::nullopt;
}

void RemoveFile(const Path& path) {
  std::error_code error;
  // A missing file sets no error here.
  std::filesystem::remove(path, error);
  if (error) throw Error(path, Reason::CannotDelete, error.value());
}

Path ChangeExtensionFromFile(Path path, std::string_view extension) {
  return path.replace_extension(extension);
}

Path AppendShortFileFromFile(const Path& path, std::string_view suffix) {
  // Only the last extension counts: "a/b.tar.gz" and "_s" give "a/b.tar_s.gz".
  return path.parent_path() / path.stem().concat(suffix).concat(path.extension().native());
}

Path FolderOf(const Path& file) { return file.has_parent_path() ? file.parent_path() : "."; }

std::uint64_t FreeSpace(const Path& folder) {
  std::error_code error;
  const fs::space_info space = fs::space(folder, error);
  if (error) throw Error(folder, Reason::CannotMeasureSpace, error.value());
  // Unlike `free`, this leaves out blocks reserved for privileged processes.
  return space.available;
}

}  // namespace zol::platform
