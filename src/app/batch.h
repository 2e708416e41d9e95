#pragma once

#include "app/command_line.h"
#include "core/services.h"

namespace zol::app {

/// Loads the file and runs the action on it, without asking anything. A command line that cannot
/// work is refused before the file is read. False after a failure was reported.
bool RunBatch(const CommandLine& command_line, core::Services& services);

}  // namespace zol::app
