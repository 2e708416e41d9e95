#include "reports/desktop_programs.h"

#include <chrono>

#include "platform/error.h"

namespace zol::reports {
namespace {

/// How long such a program may take to hand the file over. Where it starts the program for the
/// file itself, it lasts as long as that one, and the file is then in that program's hands.
constexpr std::chrono::seconds kPatience{3};

}  // namespace

void RunDesktopProgram(const platform::Command& command, const DesktopProgramReasons& reasons,
                       const std::function<void()>& while_waiting) {
  std::optional<int> code;
  try {
    code = platform::RunProcessAtMost(command, kPatience, while_waiting);
  } catch (const Error& error) {
    if (error.reason() != Reason::CannotStart) throw;
    throw Error(command.program, reasons.not_started, error.code());
  }
  // The codes of them all: 1 a wrong command line, 2 a file missing, 3 no program for it, 4 the
  // program failed.
  if (!code || *code == 0) return;
  if (*code == 3) throw Error(command.program, reasons.not_set_up);
  throw Error(command.program, reasons.failed, {.number = *code});
}

void OpenOnDesktop(const Path& file, const std::function<void()>& while_waiting) {
  RunDesktopProgram({"xdg-open", {file.string()}},
                    {Reason::OpenerNotStarted, Reason::NoOpenerSetUp, Reason::OpenerFailed},
                    while_waiting);
}

}  // namespace zol::reports
