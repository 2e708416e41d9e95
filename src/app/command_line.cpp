#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <vector>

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

/// The toolkit's own arguments, which it takes wherever they stand: a session manager restarts the
/// program with `-session ID`, and a user may give `-style NAME` or `-reverse`. Each may also begin
/// with two dashes.
constexpr std::array<std::string_view, 16> kToolkitOptionsWithValue{
    "-display",         "-geometry",           "-icon",          "-name",
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-style",           "-stylesheet",         "-title",         "-visual"};
constexpr std::array<std::string_view, 5> kToolkitSwitches{"-dograb", "-nograb", "-reverse",
                                                           "-testability", "-widgetcount"};
constexpr std::array<std::string_view, 3> kToolkitOptionsWithinArgument{
    "-qmljsdebugger=", "-style=", "-stylesheet="};

/// How many arguments from the first on are the toolkit's: 0, 1, or 2 with the value.
size_t ToolkitArguments(std::span<const char* const> arguments) {
  std::string_view option = arguments.front();
  if (option.starts_with("--")) option.remove_prefix(1);
  const auto is = [&](std::string_view name) { return option == name; };
  const auto begins = [&](std::string_view name) { return option.starts_with(name); };
  if (std::ranges::any_of(kToolkitOptionsWithValue, is))
    return std::min<size_t>(2, arguments.size());
  if (std::ranges::any_of(kToolkitSwitches, is) ||
      std::ranges::any_of(kToolkitOptionsWithinArgument, begins)) {
    return 1;
  }
  return 0;
}

/// Takes the display or the platform that the toolkit is given.
void NoteWindowSystem(std::string_view option, std::string_view value, CommandLine& result) {
  if (option.starts_with("--")) option.remove_prefix(1);
  std::string* noted = option == "-display"    ? &result.display
                       : option == "-platform" ? &result.platform
                                               : nullptr;
  if (noted == nullptr) return;
  *noted = value;
  result.names_display = true;
}

std::vector<const char*> OursAlone(std::span<const char* const> arguments, CommandLine& result) {
  std::vector<const char*> ours;
  while (!arguments.empty()) {
    const size_t toolkit = ToolkitArguments(arguments);
    if (toolkit == 0) ours.push_back(arguments.front());
    if (toolkit == 2) NoteWindowSystem(arguments[0], arguments[1], result);
    arguments = arguments.subspan(std::max<size_t>(toolkit, 1));
  }
  return ours;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> all_arguments) {
  CommandLine result;
  const std::vector<const char*> kept = OursAlone(all_arguments, result);
  const std::span<const char* const> arguments = kept;
  const std::string_view only = arguments.size() == 1 ? platform::Trim(arguments[0]) : "";
  if (platform::EqualsIgnoringCase(only, "--R")) result.maintenance = Maintenance::Repair;
  if (platform::EqualsIgnoringCase(only, "--D")) result.maintenance = Maintenance::Delete;
  if (result.maintenance) return result;

  result.has_surplus = arguments.size() > 2;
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
