/*
 * Moves between lines, callers and callees, and between the source page and the call page. Jumps
 * to a run go through ShowRun, which leads to the call page, while ShowInSourceView goes the other
 * way. The pages share the commands for the first line, the last line and the caller. Since
 * several keys also mean something to an editing control or the tree, a call by key can be denied,
 * while the same command from a menu runs.
 */
#include "commands/navigation_commands.h"

#include "dialogs/call_chooser_dialog.h"
#include "ui/number_entry.h"
#include "windows/call_page.h"
#include "windows/line_grid.h"
#include "windows/profile_tree.h"
#include "windows/profile_window.h"
#include "windows/source_page.h"

namespace zol::commands {
namespace {

using ui::ActionResult;
using ui::Command;
using windows::CallPage;
using windows::LineGrid;
using windows::ProfilePage;
using windows::ProfileWindow;
using windows::SourcePage;
using OptionalRun = std::optional<profile::Run>;

/// A command whose key is also one for editing or for moving in a tree: outside the lines and the
/// caret in their text, the key is left to the control that has the focus.
ui::Action WithKeyInLines(ProfilePage& page, Command command, std::function<void()> run,
                          std::function<bool()> rule = {}) {
  // Only a call by key depends on the focus. The page is captured by reference and must outlive
  // the action; the function and the rule are moved into it.
  return {command,
          [&page, run = std::move(run)](const ui::Invocation& call) {
            if (call.by_key && !page.lines().holds_focus()) return ActionResult::Denied;
            run();
            return ActionResult::Ok;
          },
          std::move(rule)};
}

// Both parts are needed: there may be no run at all, and a run whose caller is the root has no
// caller to go to.
bool HasCaller(const OptionalRun& run) { return run && run->caller_id > profile::kRoot; }

void ShowRun(ProfileWindow& window, profile::RowId first_row, std::optional<int> line = {}) {
  window.JumpTo({queries::JumpTarget::Page::Calls, first_row, line});
}

void GoToCaller(ProfileWindow& window, const OptionalRun& run) {
  if (!run) return;
  // The run is traced back through its first row to the line that called it. Where no such line is
  // found, the view stays where it is.
  if (const auto at = queries::FindCallingLine(window.profile(), run->first_row)) {
    ShowRun(window, at->first_row, at->line);
  }
}

bool IsOnCall(const CallPage& page) {
  // The tests run in this order so that the current line is only read when there is one.
  return page.run() && page.lines().current() != nullptr && page.lines().current()->calls;
}

void GoToCallee(ProfileWindow& window) {
  const CallPage& page = window.call_page();
  // Checked again here because the code below dereferences the run.
  if (!IsOnCall(page)) return;
  const auto& callees = window.queries().CalleesOf(page.run()->id, page.current_line());
  if (callees.empty()) return;
  // Jumps at once only where there is a single target. One callee called three times, or two
  // callees called once each, leads to the chooser.
  if (callees.size() == 1 && callees.front().calls.size() == 1) {
    return ShowRun(window, callees.front().calls.front().first_row);
  }
  dialogs::CallChooserDialog chooser(window.desktop(), window.profile(), callees);
  if (chooser.Exec()) ShowRun(window, chooser.chosen().first_row);
}

void ShowInSourceView(ProfileWindow& window) {
  const OptionalRun& run = window.call_page().run();
  // The source page must first accept the run; only then is it brought to the front. If it
  // refuses, the user stays on the call page.
  if (run && window.source_page().ShowRun(*run)) window.ShowPage(window.source_page());
}

template <class Page>
void AddSharedCommands(ProfileWindow& window, Page& page) {
  LineGrid& lines = page.lines();
  page.actions().Add(WithKeyInLines(page, Command::FirstLine, [&] { lines.GoToRow(0); }));
  // The row count is read at each run, as the number of rows may have changed since: with 10 rows
  // the target is row 9.
  page.actions().Add(WithKeyInLines(page, Command::LastLine,
                                    [&] { lines.GoToRow(lines.model()->rowCount() - 1); }));
  const auto go_to_caller = [&](const ui::Invocation& call) {
    // In the run number, Backspace must take back a digit.
    const bool is_typing = qobject_cast<ui::NumberEntry*>(page.focusWidget()) != nullptr;
    // Looser than WithKeyInLines: the key is refused only in a number entry or in the tree, and
    // works from the page's other controls.
    if (call.by_key && (is_typing || page.tree().hasFocus())) return ActionResult::Denied;
    GoToCaller(window, page.run());
    return ActionResult::Ok;
  };
  page.actions().Add({Command::GoToCaller, go_to_caller, [&] { return HasCaller(page.run()); }});
}

}  // namespace

void AddNavigationCommands(ProfileWindow& window) {
  SourcePage& sources = window.source_page();
  AddSharedCommands(window, sources);
  sources.actions().Add(
      Command::ShowInCallTree,
      [&] {
        // The run is looked up when the command runs, so the jump follows the page's choice at
        // that time.
        if (sources.run()) ShowRun(window, sources.run()->first_row);
      },
      [&] { return HasCaller(sources.run()); });

  CallPage& calls = window.call_page();
  AddSharedCommands(window, calls);
  // The rule follows the current line, so the command is available only while that line makes a
  // call.
  calls.actions().Add(WithKeyInLines(
      calls, Command::GoToCallee, [&] { GoToCallee(window); }, [&] { return IsOnCall(calls); }));
  calls.actions().Add(Command::ShowInSourceView, [&] { ShowInSourceView(window); });
}

}  // namespace zol::commands
