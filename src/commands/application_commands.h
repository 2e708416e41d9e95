#pragma once

#include "platform/path.h"

namespace zol::windows {
struct Workspace;
}

namespace zol::commands {

/// The commands that need no window: New, Open, Save all and the index of the help. Each profile
/// window that they open gets all of its own.
void AddApplicationCommands(windows::Workspace& workspace);

/// Runs New or Open, as the extension says. Any other file is passed over; a folder is refused
/// aloud, whatever its name.
void OpenByExtension(windows::Workspace& workspace, const Path& file);

}  // namespace zol::commands
