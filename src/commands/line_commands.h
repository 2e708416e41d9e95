#pragma once

namespace zol::windows {
class ProfileWindow;
}

namespace zol::commands {

/// Marking, highlighting and filtering the lines of either page.
void AddLineCommands(windows::ProfileWindow& window);

}  // namespace zol::commands
