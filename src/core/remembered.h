#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"

/// What the program remembers from run to run besides its options. A value that cannot be read is
/// missing or gets its default; a save that fails gives false.
namespace zol::core {

struct Rectangle {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool operator==(const Rectangle&) const = default;
};

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };
enum class DockPosition { Floating = -1, Top = 0, Left = 1, Right = 2, Bottom = 3 };

struct WindowPlacement {
  Rectangle rectangle;
  WindowState state = WindowState::Normal;
  std::int32_t dockable = 0;

  bool operator==(const WindowPlacement&) const = default;
};

struct ToolBarPlacement {
  Rectangle rectangle;
  DockPosition dock = DockPosition::Floating;

  bool operator==(const ToolBarPlacement&) const = default;
};

/// The main window: never minimised, and within the work area, which it fills at the first start.
WindowPlacement RestoreScreen(const platform::SettingsStore& store, const Rectangle& work_area);
/// The rectangle is stored only in the normal state.
bool SaveScreen(platform::SettingsStore& store, const WindowPlacement& placement);

/// The other windows and the tool bars, by the names of their records, such as "XXF070".
std::optional<WindowPlacement> RestoreWindow(const platform::SettingsStore& store,
                                             const std::string& record);
std::optional<ToolBarPlacement> RestoreToolBar(const platform::SettingsStore& store,
                                               const std::string& record);
bool SaveWindow(platform::SettingsStore& store, const std::string& record,
                const WindowPlacement& placement);
bool SaveToolBar(platform::SettingsStore& store, const std::string& record,
                 const ToolBarPlacement& placement);

/// A list of texts, the oldest first, stored as the values `stem`1, `stem`2, ... of its own key.
struct History {
  const char* key;
  const char* stem;
};
inline constexpr History kRecentFiles{"RecentFiles", "File"};
inline constexpr History kFindValues{"FindValues", "Value"};

std::vector<std::string> RestoreHistory(const platform::SettingsStore& store, History history);
bool SaveHistory(platform::SettingsStore& store, History history,
                 const std::vector<std::string>& texts);

/// The folder of a report engine, stored relative to the program folder.
std::optional<Path> RestoreEngineFolder(const platform::SettingsStore& store,
                                        const std::string& engine, const Path& program_folder);
bool SaveEngineFolder(platform::SettingsStore& store, const std::string& engine, const Path& folder,
                      const Path& program_folder);

/// Remembers where the user found the missing source `file`, a name without a folder: each place
/// once, as the values "File1", "File2", ... of the key "LostFiles\" + `file`.
bool AddLostFile(platform::SettingsStore& store, const std::string& file, const std::string& found);

}  // namespace zol::core
