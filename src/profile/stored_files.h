#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/path.h"
#include "profile/tags.h"

namespace zol::profile {

enum class TableId { LogRows, Sources, Methods, SourceLines, SourceTree, CallTree };
inline constexpr std::array kAllTables{TableId::LogRows,    TableId::Sources,
                                       TableId::Methods,    TableId::SourceLines,
                                       TableId::SourceTree, TableId::CallTree};

/// One of the files that a saved profile can hold.
struct StoredFile {
  std::string key;  ///< Its name in an archive, such as "XXT100.DBF".
  TableId group;
  bool main = false;  ///< The table itself, not its memo file or an index.
  bool necessary = false;
  bool may_save = false;  ///< An optional file is to be saved.
  Path file;              ///< Where it is while the profile is open.

  // What the profile's file says of it.
  bool saved = false;
  bool packed = false;
  std::uint64_t size = 0;
  std::uint64_t packed_size = 0;
  std::uint32_t first_record = 0;
  std::optional<std::uint32_t> record_count;

  bool GetSave() const { return necessary || may_save; }
};

/// The name of a table as the user sees it.
Text CaptionOf(TableId table);
/// The text with that name for its "%File%".
std::string AboutTable(const core::Texts& texts, Text text, TableId table);

/// All 17 of them, in the order in which archives hold them.
class StoredFiles {
 public:
  /// Each working file lies in `folder` under its key.
  explicit StoredFiles(const Path& folder);

  auto begin() const { return files_.begin(); }
  auto end() const { return files_.end(); }
  auto begin() { return files_.begin(); }
  auto end() { return files_.end(); }

  /// Null when no file has that key.
  StoredFile* Find(std::string_view key);
  StoredFile& Main(TableId table);
  /// The index file of the log table that holds that tag.
  StoredFile& LogIndex(TagId tag);
  /// Chooses whether the optional files of a table are saved.
  void SetSave(TableId table, bool save);
  /// Notes that the profile's file holds none of the files of a table as they now are.
  void MarkUnsaved(TableId table);

 private:
  StoredFile& WithKey(const std::string& key);

  std::vector<StoredFile> files_;
};

}  // namespace zol::profile
