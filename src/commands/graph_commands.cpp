/*
 * Opens the three windows that show one row or method of a profile in detail. The commands are
 * registered on the pages, and each run reads the page's current choice, fetches the window
 * through WindowOf and refreshes it. A second call therefore moves the open window to the new row
 * instead of adding another. A new window gets its zoom and style commands once, when it is made.
 */
#include "commands/graph_commands.h"

#include "windows/call_page.h"
#include "windows/method_detail_window.h"
#include "windows/method_view_window.h"
#include "windows/row_detail_window.h"
#include "windows/source_page.h"

namespace zol::commands {
namespace {

using ui::Command;
using windows::GraphStyle;
using windows::GraphWindow;
using windows::ProfilePage;
using windows::ProfileWindow;

/// The zoom and the three styles, for the tool bar's check boxes.
void AddDrawingCommands(GraphWindow& window) {
  ui::ActionContainer& actions = window.module().basic;
  // The empty braces stand where a rule would go; the last function reports the state that the
  // check box shows.
  actions.Add(
      Command::GraphZoom, [&] { window.SetZoom(!window.zoom()); }, {},
      [&] { return window.zoom(); });
  for (const auto& choice : {std::pair(Command::GraphBars, GraphStyle::Bars),
                             {Command::GraphAboveAverage, GraphStyle::AboveAverage},
                             {Command::GraphMarks, GraphStyle::Marks}}) {
    // Copied because the pair lives only as long as the loop, while the actions run much later.
    // Each check compares with the window's one style, so at most one of the three is checked.
    const GraphStyle style = choice.second;
    actions.Add(
        choice.first, [&window, style] { window.SetStyle(style); }, {},
        [&window, style] { return window.style() == style; });
  }
}

/// The profile's window of that kind, made when it has none, in front.
template <class Kind>
Kind& WindowOf(ProfileWindow& owner) {
  // The search is by kind and by owner, so two profiles can each have their own row detail open at
  // the same time.
  if (Kind* open = owner.workspace().documents.Find<Kind>(owner)) {
    open->BringToFront();
    return *open;
  }
  auto* window = new Kind(owner);
  AddDrawingCommands(*window);
  owner.workspace().documents.Add(window);
  return *window;
}

void ShowRowDetail(ProfileWindow& owner, const ProfilePage& page) {
  WindowOf<windows::RowDetailWindow>(owner).RefreshRow(page.key(), page.current_line());
}

void ShowMethodView(ProfileWindow& owner) {
  // Method and caller come from the source page whatever page is in front, so this command needs
  // no page argument.
  const windows::SourcePage& sources = owner.source_page();
  WindowOf<windows::MethodViewWindow>(owner).RefreshRow(sources.method(), sources.chosen_caller());
}

void ShowMethodDetail(ProfileWindow& owner, const ProfilePage& page) {
  WindowOf<windows::MethodDetailWindow>(owner).RefreshRow(page.key());
}

}  // namespace

void AddGraphCommands(ProfileWindow& window) {
  windows::SourcePage& sources = window.source_page();
  const auto has_caller = [&sources] { return sources.has_caller(); };
  // The casts give both pages one type, which the braced list needs.
  for (ProfilePage* page :
       {static_cast<ProfilePage*>(&sources), static_cast<ProfilePage*>(&window.call_page())}) {
    // On the source page the commands need a caller; the call page gets an empty function, that
    // is, no rule.
    const std::function<bool()> rule = page == &sources ? has_caller : std::function<bool()>();
    ui::ActionContainer& actions = page->actions();
    // The pointer is captured by value, since the loop variable changes with the next page.
    actions.Add(
        Command::RowDetail, [&window, page] { ShowRowDetail(window, *page); }, rule);
    actions.Add(
        Command::MethodDetail, [&window, page] { ShowMethodDetail(window, *page); }, rule);
  }
  // The method and its caller are chosen on the page of the sources alone.
  sources.actions().Add(
      Command::MethodView, [&window] { ShowMethodView(window); }, has_caller);
}

}  // namespace zol::commands
