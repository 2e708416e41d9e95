#pragma once

namespace zol::windows {
class ProfileWindow;
}

namespace zol::commands {

/// The commands that save, export and repair a whole profile.
void AddDocumentCommands(windows::ProfileWindow& window);

}  // namespace zol::commands
