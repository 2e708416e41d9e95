/*
 * Turns window places, text lists and folders into values of a settings store and back. Windows
 * and tool bars share one binary record of fixed size, the main window uses named numbers, and
 * lists and folders are strings. Nothing is cached: each call works on the store that the caller
 * hands in.
 */
#include "core/remembered.h"

#include <cstring>

#include "core/options.h"
#include "platform/strings.h"

namespace zol::core {
namespace {

using platform::SettingsStore;

const std::string kEnginesKey = kSettingsKey + R"(\TOLM)";

/// As stored: six little-endian 32-bit integers.
struct WindowRecord {
  Rectangle rectangle;
  std::int32_t state;  ///< Of a tool bar: where it is docked.
  std::int32_t dockable;
};
// The fields go to the store byte for byte, so their order and sizes are the stored format: with
// one more field, ReadRecord would drop the 24-byte records already stored.
static_assert(sizeof(WindowRecord) == 24);

// Both bounds are allowed values, and anything outside gives the fallback, not the nearest bound:
// with 0 to 2 and fallback 1, a 7 gives 1.
std::int32_t Within(std::int32_t value, std::int64_t low, std::int64_t high,
                    std::int32_t fallback) {
  return value >= low && value <= high ? value : fallback;
}

std::optional<WindowRecord> ReadRecord(const SettingsStore& store, const std::string& name) {
  const auto bytes = store.Read(kSettingsKey).Get<platform::Bytes>(name);
  // A value of another length cannot be this record, and copying it would read past its end or
  // leave a part out.
  if (!bytes || bytes->size() != sizeof(WindowRecord)) return std::nullopt;
  WindowRecord record;
  std::memcpy(static_cast<void*>(&record), bytes->data(), sizeof record);
  return record;
}

bool WriteRecord(SettingsStore& store, const std::string& name, const WindowRecord& record) {
  const char* bytes = reinterpret_cast<const char*>(&record);
  return store.Write(kSettingsKey, {{name, platform::Bytes(bytes, bytes + sizeof record)}});
}

std::string KeyOf(History history) { return kSettingsKey + '\\' + history.key; }

}  // namespace

WindowPlacement RestoreScreen(const SettingsStore& store, const Rectangle& work_area) {
  const platform::SettingsKey key = store.Read(kSettingsKey);
  const auto read = [&](const char* name, std::int32_t fallback) {
    return key.Get<std::int32_t>(name).value_or(fallback);
  };
  const auto state = static_cast<WindowState>(read("WindowState", 0));
  if (state == WindowState::Maximised) return {work_area, state};
  if (state != WindowState::Normal) return {work_area};

  const auto [left, top, width, height] = work_area;
  // A value that is missing falls back to the work area's own, which passes the check. For a work
  // area with left 0 and width 1920, a stored Left of 1919 stays, while 2000 gives 0.
  return {{.left = Within(read("Left", left), left, left + width - 1, 0),
           .top = Within(read("Top", top), top, top + height - 1, 0),
           .width = Within(read("Width", width), 0, width, width),
           .height = Within(read("Height", height), 0, height, height)}};
}

bool SaveScreen(SettingsStore& store, const WindowPlacement& placement) {
  std::vector<platform::Setting> values{{"WindowState", static_cast<int>(placement.state)}};
  if (placement.state == WindowState::Normal) {
    const auto [left, top, width, height] = placement.rectangle;
    values.insert(values.end(),
                  {{"Left", left}, {"Width", width}, {"Top", top}, {"Height", height}});
  }
  return store.Write(kSettingsKey, values);
}

std::optional<WindowPlacement> RestoreWindow(const SettingsStore& store,
                                             const std::string& record) {
  const auto stored = ReadRecord(store, record);
  if (!stored) return std::nullopt;
  // An unknown state gives a normal window, and an unknown dockable gives 1; the rectangle comes
  // back as stored.
  return WindowPlacement{stored->rectangle,
                         static_cast<WindowState>(Within(stored->state, 0, 2, 0)),
                         Within(stored->dockable, 0, 2, 1)};
}

std::optional<ToolBarPlacement> RestoreToolBar(const SettingsStore& store,
                                               const std::string& record) {
  const auto stored = ReadRecord(store, record);
  if (!stored) return std::nullopt;
  return ToolBarPlacement{stored->rectangle,
                          static_cast<DockPosition>(Within(stored->state, -1, 3, -1))};
}

bool SaveWindow(SettingsStore& store, const std::string& record, const WindowPlacement& placement) {
  return WriteRecord(store, record,
                     {placement.rectangle, static_cast<int>(placement.state), placement.dockable});
}

bool SaveToolBar(SettingsStore& store, const std::string& record,
                 const ToolBarPlacement& placement) {
  // A tool bar has no value for the last number: 0 keeps the record at its size, and
  // RestoreToolBar does not read it.
  return WriteRecord(store, record, {placement.rectangle, static_cast<int>(placement.dock), 0});
}

std::vector<std::string> RestoreHistory(const SettingsStore& store, History history) {
  std::vector<std::string> texts;
  // The numbers in the names are not read: the order is that in which the store lists the values.
  // Values that are not strings are passed over.
  for (const platform::Setting& setting : store.Read(KeyOf(history)).values) {
    if (const auto* text = std::get_if<std::string>(&setting.value)) texts.push_back(*text);
  }
  return texts;
}

bool SaveHistory(SettingsStore& store, History history, const std::vector<std::string>& texts) {
  std::vector<platform::Setting> values;
  values.reserve(texts.size());
  for (const std::string& text : texts) {
    values.push_back({history.stem + std::to_string(values.size() + 1), text});
  }
  return store.Replace(KeyOf(history), values);
}

std::optional<Path> RestoreEngineFolder(const SettingsStore& store, const std::string& engine,
                                        const Path& program_folder) {
  const auto folder = store.Read(kEnginesKey).Get<std::string>(engine);
  if (!folder) return std::nullopt;
  // Works on the text alone, without the disk: program folder "/opt/app" and stored "..\engines"
  // give "/opt/engines". An absolute stored path replaces the program folder.
  return (program_folder / platform::ReplaceAll(*folder, "\\", "/")).lexically_normal();
}

bool SaveEngineFolder(SettingsStore& store, const std::string& engine, const Path& folder,
                      const Path& program_folder) {
  return store.Write(kEnginesKey, {{engine, folder.lexically_proximate(program_folder).native()}});
}

bool AddLostFile(SettingsStore& store, const std::string& file, const std::string& found) {
  const std::string key = kSettingsKey + R"(\LostFiles\)" + file;
  const std::string place(platform::Trim(found));
  const std::vector<platform::Setting> places = store.Read(key).values;
  for (const platform::Setting& known : places) {
    const auto* text = std::get_if<std::string>(&known.value);
    if (text != nullptr && *text == place) return true;
  }
  // Numbered by the count of values under the key: with two there, the new one is "File3".
  return store.Write(key, {{"File" + std::to_string(places.size() + 1), place}});
}

}  // namespace zol::core
