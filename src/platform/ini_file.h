#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"

namespace zol::platform {

/// An INI text in memory. Sections and keys are found ignoring case and keep their order and their
/// comments; values lose the blanks around them.
class IniFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  explicit IniFile(std::string_view text = {});
  IniFile(IniFile&& other) noexcept;
  IniFile& operator=(IniFile&& other) noexcept;
  ~IniFile();

  /// A file that does not exist reads as empty; one that cannot be read throws `Error`.
  static IniFile Load(const Path& path);
  /// Replaces the file whole or not at all. Throws `Error`.
  void Save(const Path& path) const;
  std::string Text() const;

  std::vector<std::string> Sections() const;
  std::vector<Entry> Section(const std::string& section) const;
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  /// The digits that the value begins with: 0 when there are none, `fallback` without the key.
  int GetInt(const std::string& section, const std::string& key, int fallback) const;

  void Set(const std::string& section, const std::string& key, const std::string& value);
  void Remove(const std::string& section, const std::string& key);
  void RemoveSection(const std::string& section);

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

}  // namespace zol::platform
