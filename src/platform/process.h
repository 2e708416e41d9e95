#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/path.h"

namespace zol::platform {

/// Another program to run. The arguments reach it as they are; no shell sees them.
struct Command {
  Path program;
  std::vector<std::string> arguments;
  Path input;   ///< The file for its standard input; none when empty.
  Path output;  ///< The file for its standard output; thrown away when empty.
};

/// Runs the command to its end and returns its exit code, calling `while_waiting` every 50 ms.
/// Throws `Error` when it cannot be started or a signal ends it.
int RunProcess(const Command& command, const std::function<void()>& while_waiting = {});

/// As `RunProcess`, but waits no longer than `patience`: a program still running then goes on by
/// itself, and gives nothing. Its end is then taken in by the event loop of the calling thread.
std::optional<int> RunProcessAtMost(const Command& command, std::chrono::milliseconds patience,
                                    const std::function<void()>& while_waiting = {});

/// The function `name` of the plug-in `file`, which stays loaded until the program ends.
/// Throws `Error`.
using PluginFunction = void (*)();
PluginFunction LoadPluginFunction(const Path& file, const std::string& name);

/// Gives the calling thread a priority on the Windows scale (0 is normal, less is lower) as far as
/// an unprivileged process can take it back, and returns the one that the thread then has.
int SetThreadPriority(int priority);
int GetThreadPriority();

/// Lets the stack of the main thread grow to 64 MiB, as far as the hard limit allows. Widgets
/// recurse once for each level of a tree, and a call chain may be a hundred thousand deep.
void AllowDeepStack();

}  // namespace zol::platform
