#include "platform/process.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>

#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>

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
    const bool found =
        !QStandardPaths::findExecutable(QString::fromStdString(command.program)).isEmpty();
    throw Error(command.program, Reason::CannotStart, found ? 0 : ENOENT);
  }
  while (process.state() != QProcess::NotRunning && !process.waitForFinished(50)) {
    if (while_waiting) while_waiting();
  }
  if (process.exitStatus() != QProcess::NormalExit) {
    throw Error(command.program, Reason::EndedBySignal);
  }
  return process.exitCode();
}

PluginFunction LoadPluginFunction(const Path& file, const std::string& name) {
  QLibrary library(QString::fromStdString(std::filesystem::absolute(file)));
  library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  if (!library.load()) {
    // The system's loader says what it lacks, in words of its own.
    throw Error(file, Reason::PluginNotLoaded, {.name = library.errorString().toStdString()});
  }
  const PluginFunction function = library.resolve(name.c_str());
  if (function == nullptr) {
    library.unload();
    throw Error(file, Reason::PluginLacksFunction, {.name = name});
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
