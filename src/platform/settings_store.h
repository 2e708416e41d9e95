#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/error.h"
#include "platform/ini_file.h"

namespace zol::platform {

using Bytes = std::vector<char>;

struct Setting {
  std::string name;
  std::variant<std::int32_t, std::string, Bytes> value;
};

/// The values of one key, in the order in which they were first written.
struct SettingsKey {
  std::vector<Setting> values;

  /// Nothing when the value is missing or of another type.
  template <class T>
  std::optional<T> Get(std::string_view name) const {
    const Setting* setting = Find(name);
    const T* value = setting ? std::get_if<T>(&setting->value) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
  }

  const Setting* Find(std::string_view name) const;
};

/// The user's settings: a tree of keys ("A\B\C") with named values, both found ignoring case.
///
/// They are kept in one INI file, a section per key, that can be edited by hand:
///
///     [Software\QB\ZOL\1.0\Options]
///     LogDebug=1
///     ThreadPriority=" -2"
///     XXF012=hex:0a000000
///
/// Every change is made under a lock to the file as it then is, so instances do not undo each
/// other's keys. Nothing throws: what cannot be read is missing, and a failed change gives false
/// and keeps its reason.
/// A change that leaves no key removes the file.
class SettingsStore {
 public:
  explicit SettingsStore(Path file) : file_(std::move(file)) {}

  const Path& file() const { return file_; }

  SettingsKey Read(std::string_view key) const;
  /// The names of the keys directly below `key`.
  std::vector<std::string> Subkeys(std::string_view key) const;

  /// Sets these values and keeps the others of the key.
  bool Write(std::string_view key, const std::vector<Setting>& values);
  /// Makes these the only values of the key.
  bool Replace(std::string_view key, const std::vector<Setting>& values);
  /// Removes the key with all below it.
  bool Delete(std::string_view key);

  /// Why the first change that failed since the last call failed; nothing where none did.
  std::optional<Error> TakeFailure() { return std::exchange(failure_, std::nullopt); }

 private:
  IniFile LoadOrEmpty() const;
  bool Change(const std::function<void(IniFile&)>& change);

  Path file_;
  std::optional<Error> failure_;
};

}  // namespace zol::platform
