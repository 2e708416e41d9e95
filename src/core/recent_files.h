#pragma once

#include <string>
#include <vector>

#include "platform/path.h"

namespace zol::core {

/// Makes `file` the last of the recent files, which stand oldest first. Where there are `most`
/// already the oldest goes, so a list that is too long keeps its length.
void AddRecentFile(std::vector<std::string>& recent_files, const Path& file, int most);

/// The path in at most 35 characters, as the File menu shows it.
std::string RecentFileCaption(const std::string& file);

}  // namespace zol::core
