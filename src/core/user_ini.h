#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"

namespace zol::core {

/// The user's copy of "ZOL.ini", which lists the languages and the pack utilities, and may ask for
/// a trace of each print.
///
/// A copy that cannot be read or written is no failure: the program goes on with what it has.
class UserIni {
 public:
  /// Creates the copy in `configuration_folder`, or adds the keys of the defaults that it lacks.
  /// The user's values stay, but for a "Count" that is below that of the defaults.
  UserIni(Path program_folder, const Path& configuration_folder);

  /// The copy as it is now, only to be read, for the keys that are read each time they are used.
  /// A copy that is missing or cannot be read holds nothing.
  static UserIni Read(Path program_folder, const Path& configuration_folder);

  const platform::IniFile& values() const { return values_; }
  const Path& program_folder() const { return program_folder_; }

  /// The values of the keys `stem`1, `stem`2, ... up to the section's "Count", where they exist.
  std::vector<std::string> NumberedValues(const std::string& section,
                                          const std::string& stem) const;

  /// The path that a value names: "%NAME%" is expanded, "\" is "/", and a relative path starts at
  /// the program folder.
  Path ResolvePath(std::string_view value) const;
  /// The same for a file that the user names to be written, such as the print trace: a relative
  /// path starts in the folder of this copy, since the program folder is never written to.
  Path ResolveUserPath(std::string_view value) const;

  void Write(const std::string& section, const std::vector<platform::IniFile::Entry>& entries);

  /// Removes the copy while it holds what the defaults hold, and nothing that the user changed.
  void RemoveUnchanged() const;

 private:
  Path defaults() const { return program_folder_ / "ZOL.ini"; }
  explicit UserIni(Path program_folder) : program_folder_(std::move(program_folder)) {}

  bool Merge(const platform::IniFile& defaults);
  void Save() const;

  Path program_folder_;
  Path file_;
  platform::IniFile values_;
  bool may_save_ = true;
};

}  // namespace zol::core
