/*
 * Tells a file's kind by its name and updates a profile's paths and record counts.
 */
#include "profile/profile.h"

#include "platform/strings.h"

namespace zol::profile {

std::optional<FileKind> KindOfFile(const Path& file) {
  const std::string extension = platform::ToLower(file.extension().native());
  // "A.LOG" counts as a log too, since the extension is already in lower case; an unlisted or
  // missing one gives no kind.
  if (extension == ".log" || extension == ".txt") return FileKind::Log;
  if (extension == ".zol") return FileKind::Zol;
  if (extension == ".zolx") return FileKind::Zolx;
  if (extension == ".zoi") return FileKind::Zoi;
  return std::nullopt;
}

void Profile::SetFile(const Path& saved) {
  file = saved;
  file_log = platform::ChangeExtensionFromFile(saved, "LOG");
}

void Profile::CountRecords() {
  for (const TableId id : kAllTables) {
    WithTable(id, [&](const auto& table) { files.Main(id).record_count = table.size(); });
  }
}

}  // namespace zol::profile
