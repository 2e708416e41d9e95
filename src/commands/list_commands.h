#pragma once

namespace zol::windows {
class ProfileWindow;
}

namespace zol::commands {

/// The commands that open a search, statistics or analysis window, a new one each time.
void AddListCommands(windows::ProfileWindow& window);

}  // namespace zol::commands
