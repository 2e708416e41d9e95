#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zol {

/// A path on this machine. What a log names is a `platform::LoggedPath`.
using Path = std::filesystem::path;

}  // namespace zol

namespace zol::platform {

/// True for a regular file or a link to one; false for a folder, a device or nothing.
bool FileExists(const Path& path);

/// 0 when there is no such regular file.
std::uint64_t FileSize(const Path& path);

/// The regular file `path`, or else one in its folder whose name differs only in case.
std::optional<Path> FindIgnoringCase(const Path& path);
/// The regular file `path`, or else the one whose name is that name in lower or in upper case,
/// found without listing the folder: for a file that may well be missing, in a folder that may
/// hold many.
std::optional<Path> FindInEitherCase(const Path& path);

/// Deletes the file if it is there. Throws `Error`.
void RemoveFile(const Path& path);

/// "a/b.log" and "logif" give "a/b.logif". A dot in a folder's name is no extension.
Path ChangeExtensionFromFile(Path path, std::string_view extension);

/// "a/b.xml" and "_s" give "a/b_s.xml".
Path AppendShortFileFromFile(const Path& path, std::string_view suffix);

/// The folder that holds `file`; "." for a bare name.
Path FolderOf(const Path& file);

/// The bytes that can still be written to the disk of `folder`. Throws `Error`.
std::uint64_t FreeSpace(const Path& folder);

}  // namespace zol::platform
