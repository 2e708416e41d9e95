#include "platform/process.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>

#include "platform/error.h"

namespace zol::platform {
namespace {

QString FileOrNothing(const Path& path) {
  return path.empty() ? QProcess::nullDevice() : QString::fromStdString(path);
}

/// The programs that were still running when their wait ran out. They are known to the end, and
/// are never destroyed, which would kill them, as the program ends.
std::vector<QProcess*>& Outliving() {
  static auto* const programs = new std::vector<QProcess*>;
  return *programs;
}

/// Without `patience`, waits for the end.
std::optional<int> Run(const Command& command, std::optional<std::chrono::milliseconds> patience,
                       const std::function<void()>& while_waiting) {
  QStringList arguments;
  for (const std::string& argument : command.arguments) {
    arguments << QString::fromStdString(argument);
  }
  // A program that outlives the wait must not be killed with its object, so the object goes only
  // once the program has ended.
  auto process = std::make_unique<QProcess>();
  process->setStandardInputFile(FileOrNothing(command.input));
  process->setStandardOutputFile(FileOrNothing(command.output));
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(QString::fromStdString(command.program), arguments);
  if (!process->waitForStarted(-1)) {
    const bool found =
        !QStandardPaths::findExecutable(QString::fromStdString(command.program)).isEmpty();
    throw Error(command.program, Reason::CannotStart, found ? 0 : ENOENT);
  }
  const auto started = std::chrono::steady_clock::now();
  while (process->state() != QProcess::NotRunning && !process->waitForFinished(50)) {
    if (patience && std::chrono::steady_clock::now() - started >= *patience) {
      Outliving().push_back(process.get());
      QObject::connect(process.get(), &QProcess::finished, process.get(), [ended = process.get()] {
        std::erase(Outliving(), ended);
        ended->deleteLater();
      });
      process.release();
      return std::nullopt;
    }
    if (while_waiting) while_waiting();
  }
  if (process->exitStatus() != QProcess::NormalExit) {
    throw Error(command.program, Reason::EndedBySignal);
  }
  return process->exitCode();
}

}  // namespace

int RunProcess(const Command& command, const std::function<void()>& while_waiting) {
  return *Run(command, std::nullopt, while_waiting);
}

std::optional<int> RunProcessAtMost(const Command& command, std::chrono::milliseconds patience,
                                    const std::function<void()>& while_waiting) {
  return Run(command, patience, while_waiting);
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
