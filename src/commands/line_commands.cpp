/*
 * Marks, highlights and filters the lines of the source page and the call page. Changes of flags
 * go through the grid's ChangeFlags, and those that touch marks then bring the selected time up to
 * date. Each page has marks of its own, while the two filter switches live in the workspace and
 * are shared. The questions for a condition are shared by both pages of a window, so what was
 * entered on one is proposed on the other.
 */
#include "commands/line_commands.h"

#include <unordered_map>

#include "dialogs/expression_dialog.h"
#include "windows/call_page.h"
#include "windows/line_grid.h"
#include "windows/profile_tree.h"
#include "windows/profile_window.h"
#include "windows/source_page.h"

namespace zol::commands {
namespace {

using queries::LineStatistics;
using ui::ActionResult;
using ui::Command;
using windows::ProfilePage;
using windows::ProfileWindow;
using windows::Workspace;
using Lines = std::span<LineStatistics>;

/// Gives each line the mark that `mark` says.
template <class Mark>
void SetMarks(ProfilePage& page, Mark mark) {
  // `mark` sees each line before its own flag is overwritten, so it may build on the old value, as
  // inverting does. The selected time is refreshed only after the last line is set.
  page.lines().ChangeFlags([&](Lines lines) {
    for (LineStatistics& line : lines) line.marked = mark(line);
  });
  page.RefreshSelectedTime();
}

ActionResult ToggleMark(ProfilePage& page, const ui::Invocation& call) {
  // While the tree has the focus, the key is left to it; a call by menu or tool bar goes through.
  if (call.by_key && page.tree().hasFocus()) return ActionResult::Denied;
  if (const LineStatistics* current = page.lines().current()) {
    // Copied before the flags change. Zero means that the line belongs to no statement.
    const std::int32_t statement = current->statement_line;
    SetMarks(page, [&](const LineStatistics& line) {
      // The comparison works as an exclusive or: lines of the statement flip, the others keep
      // their mark. With statement 12 current, a marked line of 12 becomes unmarked and a marked
      // line of 15 stays marked. Without a statement the line is found by its address, so `lines`
      // must be the same storage that `current` points into.
      return line.marked != (statement == 0 ? &line == current : line.statement_line == statement);
    });
  }
  return ActionResult::Ok;
}

void ClearMarks(ProfilePage& page) {
  SetMarks(page, [](const LineStatistics&) { return false; });
  page.ClearSelectedTime();
}

/// In the order of `queries::kGridColumns`, and as exact as the grid shows them.
std::array<filter::Value, queries::kGridColumns.size()> RowOf(const LineStatistics& line,
                                                              const platform::CodePage& code_page) {
  using queries::RoundToSix;
  // Conditions find a value by its position, so a new grid column needs its value here at the same
  // place. The count and line number become double, as the other numbers are.
  return {static_cast<double>(line.line),
          static_cast<double>(line.executions.count),
          RoundToSix(line.first),
          RoundToSix(line.executions.average()),
          RoundToSix(line.executions.total),
          RoundToSix(line.percent),
          code_page.Decode(line.text)};
}

/// A flag that can be set by a condition, and what the user last entered for that.
struct FlagQuestion {
  // A pointer to a member, so that one routine serves both marking and highlighting.
  bool LineStatistics::*flag;
  int menu_text;
  dialogs::ExpressionEntries entries;
};

void SetByCondition(ProfileWindow& window, FlagQuestion& question) {
  const std::string prompt =
      window.services().texts.ReadBar(question.menu_text, core::MenuText::Prompt);
  // The menu text carries a hot key sign and dots that a title should not have: "\<Mark..."
  // becomes "Mark".
  dialogs::ExpressionDialog dialog(window.desktop(), ui::ToQt(prompt).remove("\\<").remove("..."),
                                   question.entries);
  if (!dialog.Exec()) return;

  window.page().lines().ChangeFlags([&](Lines lines) {
    // The log counts a statement on its last line, so that one decides for all of them.
    std::unordered_map<std::int32_t, bool> statements;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      bool value = dialog.condition().Matches(RowOf(*line, window.profile().code_page));
      if (line->statement_line > 0) {
        value = statements.try_emplace(line->statement_line, value).first->second;
      }
      (*line).*question.flag = value;
    }
  });
  // Only the marked lines add up to the selected time.
  if (question.flag == &LineStatistics::marked) window.page().RefreshSelectedTime();
}

void AddMarking(ProfilePage& page, const std::function<bool()>& rule) {
  ui::ActionContainer& actions = page.actions();
  actions.Add(
      {Command::ToggleMark, [&](const auto& call) { return ToggleMark(page, call); }, rule});
  actions.Add(
      Command::ClearMarks, [&] { ClearMarks(page); }, rule);
  const auto invert = [&] { SetMarks(page, [](const auto& line) { return !line.marked; }); };
  actions.Add(Command::InvertMarks, invert, rule);
  const auto mark_all = [&] { SetMarks(page, [](const auto&) { return true; }); };
  actions.Add(Command::MarkAll, mark_all, rule);
}

void AddFilters(Workspace& workspace, ProfilePage& page, const std::function<bool()>& rule) {
  for (const auto& [command, flag] :
       {std::pair(Command::OnlyMarked, &workspace.only_marked),
        std::pair(Command::OnlyHighlighted, &workspace.only_highlighted)}) {
    // `flag` is copied because it is a binding of the loop, and the action outlives the loop.
    const auto flip = [&, flag = flag] {
      *flag = !*flag;
      // The page gets both switches as they stand now, not just the one that was flipped. Only
      // this page is filtered anew.
      page.lines().SetFilter({workspace.only_marked, workspace.only_highlighted});
      page.RefreshSelectedTime();
    };
    page.actions().Add(command, flip, rule, [flag = flag] { return *flag; });
  }
}

}  // namespace

void AddLineCommands(ProfileWindow& window) {
  windows::SourcePage& sources = window.source_page();
  windows::CallPage& calls = window.call_page();
  const auto has_caller = [&] { return sources.has_caller(); };
  AddMarking(sources, has_caller);
  AddMarking(calls, {});

  // A filter stays on its page, so it must be possible to lift it whatever the page shows later.
  AddFilters(window.workspace(), sources,
             [&] { return sources.caller() > profile::kRoot || sources.lines().filter().any(); });
  AddFilters(window.workspace(), calls, {});

  for (const auto& [command, question] :
       {std::pair(Command::MarkByExpression, FlagQuestion{&LineStatistics::marked, 93}),
        std::pair(Command::HighlightByExpression,
                  FlagQuestion{&LineStatistics::highlighted, 94})}) {
    // The question is held by a shared pointer, so both pages' copies of this function write to
    // the same entries, and these live as long as either action.
    const auto ask = [&, shared = std::make_shared<FlagQuestion>(question)] {
      SetByCondition(window, *shared);
    };
    sources.actions().Add(command, ask, has_caller);
    calls.actions().Add(command, ask);
  }
}

}  // namespace zol::commands
