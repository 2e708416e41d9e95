#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/path.h"

namespace zol::app {

enum class Action { Unknown, Save, CreateLogEx, CreateLog, ExportCallStack, RepairCallStack };

/// "--R" and "--D", which stand alone.
enum class Maintenance { Repair, Delete };

/// `zol [file [action]]`. The name of the output follows its action without a blank. Names keep
/// their case, and a relative one starts at the caller's folder.
struct CommandLine {
  Path file;                     ///< Empty when an empty action followed it.
  std::optional<Action> action;  ///< Any action at all means batch mode.
  std::string action_text;       ///< As typed, without the output.
  Path output;
  bool has_surplus = false;  ///< More arguments followed.
  /// The toolkit was given a display or a platform of its own, which asks for windows.
  bool names_display = false;
  /// The values of the toolkit's `-display` and `-platform`, the last one of each; empty where
  /// none was given.
  std::string display;
  std::string platform;
  std::optional<Maintenance> maintenance;
};

/// `arguments` are those behind the program's name, the toolkit's own among them: they are left to
/// it and do not count.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

/// The five switches, for a message.
std::string ListOfActions();

}  // namespace zol::app
