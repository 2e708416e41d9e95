/*
 * Keeps a list of path texts in order of last use and shortens one such path for display; the list
 * itself belongs to the caller.
 */
#include "core/recent_files.h"

#include <QString>

#include "core/formatting.h"

namespace zol::core {

void AddRecentFile(std::vector<std::string>& recent_files, const Path& file, int most) {
  // Here names that differ in case are different files.
  const std::string name = absolute(file).lexically_normal();
  // Removing the old entry first makes room, so adding a known file to a full list costs no other
  // entry.
  std::erase(recent_files, name);
  if (!recent_files.empty() && std::ssize(recent_files) >= most) {
    recent_files.erase(recent_files.begin());
  }
  if (most > 0) recent_files.push_back(name);
}

std::string RecentFileCaption(const std::string& file) {
  const QString path = QString::fromStdString(file);
  const int root_length = static_cast<int>(path.indexOf('/') + 1);
  const int name_length = static_cast<int>(path.size() - path.lastIndexOf('/'));
  return GetShortTextMiddle(file, 35, root_length, name_length, "…");
}

}  // namespace zol::core
