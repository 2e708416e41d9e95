#pragma once

#include <string>

#include "core/languages.h"
#include "platform/settings_store.h"

namespace zol::core {

/// The key of the settings store under which all our settings lie.
inline const std::string kSettingsKey = R"(Software\QB\ZOL\1.0)";

enum class SizeGrid { Manual = 1, Automatic = 2 };

/// What to do about a logged source that is not on the disk.
enum class FileSource { Skip = 1, Ask = 2 };

struct Options {
  bool log_debug = false;    ///< The output log also takes the lines that are not important.
  bool recent_file = false;  ///< The File menu lists the recent files.
  int recent_file_count = 5;
  int max_file_count = 5;
  int max_window_count = 5;
  int thread_priority = -2;                ///< Of long operations, on the Windows scale.
  std::string language{kDefaultLanguage};  ///< For the next start.
  SizeGrid size_grid = SizeGrid::Automatic;
  FileSource file_source = FileSource::Ask;
  Path def_path_new;  ///< Where the file dialogs start.
  Path def_path_open;
  bool output = false;  ///< The output window is shown.
  bool save_source_tree = false;
  bool save_call_tree = false;
  std::string save_pack_utility;
  bool animated_icon = true;
  bool tool_bar_1 = true;
  bool tool_bar_2 = true;
  double pack_min_size = 0.10;  ///< Smaller files are not packed; in MiB.
  bool integrate_ide = false;
  Path loader;

  bool operator==(const Options&) const = default;
};

/// What cannot be read keeps its default.
Options RestoreOptions(const platform::SettingsStore& store, const Path& program_folder);
bool SaveOptions(platform::SettingsStore& store, const Options& options);

}  // namespace zol::core
