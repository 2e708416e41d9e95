#include "platform/process.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>

#include <QLibrary>
#include <QProcess>

#include "platform/error.h"

namespace zol::platform {
namespace {

QString FileOrNothing(const Path& path) {
  return path.empty() ? QProcess::nullDevice() : QString::fromStdString(path);
}

}  // namespace

int RunProcess(const Command& command, const std::function<void()>& while_waiting) {
  QStringList arguments;
  for (const std::string& argument : command.arguments) {
    arguments << QString::fromStdString(argument);
  }
  QProcess process;
  process.setStandardInputFile(FileOrNothing(command.input));
  process.setStandardOutputFile(FileOrNothing(command.output));
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QString::fromStdString(command.program), arguments);
  if (!process.waitForStarted(-1)) {
    throw Error(command.program, "cannot start: " + process.errorString().toStdString());
  }
  while (process.state() != QProcess::NotRunning && !process.waitForFinished(50)) {
    if (while_waiting) while_waiting();
  }
  if (process.exitStatus() != QProcess::NormalExit) {
    throw Error(command.program, "the program was ended by a signal");
  }
  return process.exitCode();
}

PluginFunction LoadPluginFunction(const Path& file, const std::string& name) {
  QLibrary library(QString::fromStdString(std::filesystem::absolute(file)));
  library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  const PluginFunction function = library.resolve(name.c_str());
  if (function == nullptr) {
    const std::string reason = library.errorString().toStdString();
    library.unload();
    throw Error(file, reason);
  }
  return function;
}

// Niceness cannot be taken back without a privilege, but batch scheduling can.
int SetThreadPriority(int priority) {
  const int current = sched_getscheduler(0);
  if (current == SCHED_OTHER || current == SCHED_BATCH) {
    const sched_param parameters{};
    sched_setscheduler(0, priority < 0 ? SCHED_BATCH : SCHED_OTHER, &parameters);
  }
  return GetThreadPriority();
}

int GetThreadPriority() { return sched_getscheduler(0) == SCHED_BATCH ? -1 : 0; }

void AllowDeepStack() {
  // The main thread's stack grows on demand up to the soft limit of the moment, and the system
  // keeps at least 128 MiB free below it, so raising the limit now is enough.
  constexpr rlim_t kDeepStack = rlim_t{64} << 20;
  rlimit stack{};
  if (getrlimit(RLIMIT_STACK, &stack) != 0 || stack.rlim_cur == RLIM_INFINITY ||
      stack.rlim_cur >= kDeepStack) {
    return;
  }
  stack.rlim_cur =
      stack.rlim_max == RLIM_INFINITY ? kDeepStack : std::min(stack.rlim_max, kDeepStack);
  setrlimit(RLIMIT_STACK, &stack);
}

}  // namespace zol::platform
