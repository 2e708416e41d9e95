#include "app/command_line.h"

#include <array>

#include "platform/strings.h"

namespace zol::app {
namespace {

struct Switch {
  std::string_view text;
  Action action;
};

/// A switch stands before any shorter one that it begins with.
constexpr std::array<Switch, 5> kSwitches{{
    {"--SAVE", Action::Save},
    {"--CREATELOGEX", Action::CreateLogEx},
    {"--CREATELOG", Action::CreateLog},
    {"--EXPORTCALLSTACK", Action::ExportCallStack},
    {"--REPAIRCALLSTACK", Action::RepairCallStack},
}};

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  const std::string_view only = arguments.size() == 1 ? platform::Trim(arguments[0]) : "";
  if (platform::EqualsIgnoringCase(only, "--R")) return {.maintenance = Maintenance::Repair};
  if (platform::EqualsIgnoringCase(only, "--D")) return {.maintenance = Maintenance::Delete};

  CommandLine result{.has_surplus = arguments.size() > 2};
  if (!arguments.empty()) result.file = arguments[0];
  const std::string_view action = arguments.size() > 1 ? arguments[1] : "";
  if (action.empty()) {
    // An empty action still counts: the window then opens with no document.
    if (arguments.size() > 1) result.file.clear();
    return result;
  }

  result.action = Action::Unknown;
  result.action_text = action;
  for (const Switch& known : kSwitches) {
    if (!platform::StartsWithIgnoringCase(action, known.text)) continue;
    result.action = known.action;
    result.action_text = action.substr(0, known.text.size());
    result.output = action.substr(known.text.size());
    break;
  }
  return result;
}

std::string ListOfActions() {
  std::string list;
  for (const Switch& known : kSwitches) list.append(list.empty() ? "" : ", ").append(known.text);
  return list;
}

}  // namespace zol::app
