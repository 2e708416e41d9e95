#pragma once

namespace zol::windows {
class ProfileWindow;
}

namespace zol::commands {

/// The commands that open the row detail, the method view and the method detail of a profile, one
/// window of each kind for it.
void AddGraphCommands(windows::ProfileWindow& window);

}  // namespace zol::commands
