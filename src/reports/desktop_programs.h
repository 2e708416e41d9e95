#pragma once

#include <functional>

#include "platform/process.h"
#include "platform/reason.h"

namespace zol::reports {

/// How a failure of one of the desktop's programs is told.
struct DesktopProgramReasons {
  Reason not_started;  ///< With the system's reason.
  Reason not_set_up;   ///< The desktop has no program for it.
  Reason failed;       ///< With its exit code.
};

/// Runs one of the programs that hand a file to the one that the user set up on the desktop for
/// it (`xdg-open`, `xdg-email`), calling `while_waiting` meanwhile. Throws `Error` with the
/// reasons given.
void RunDesktopProgram(const platform::Command& command, const DesktopProgramReasons& reasons,
                       const std::function<void()>& while_waiting);

/// Opens the file in the program that the desktop has for its kind. Throws `Error`.
void OpenOnDesktop(const Path& file, const std::function<void()>& while_waiting);

}  // namespace zol::reports
