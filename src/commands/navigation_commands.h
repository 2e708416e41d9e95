#pragma once

namespace zol::windows {
class ProfileWindow;
}

namespace zol::commands {

/// Moving within the lines, between callers and callees, and between the two pages.
void AddNavigationCommands(windows::ProfileWindow& window);

}  // namespace zol::commands
