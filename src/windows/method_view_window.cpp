/*
 * Lists the runs of a method with their times, refilled when the profile window announces a method
 * and caller, and jumps from a row to its run.
 */
#include "windows/method_view_window.h"

#include "profile/find.h"

namespace zol::windows {

MethodViewWindow::MethodViewWindow(ProfileWindow& owner)
    : WholeSeriesWindow(owner, "XXF082", 0, true) {
  grid().AddColumn(TimeColumn(Text::XXF080_grd_XX100_Cap, 110));
  connect(&owner, &ProfileWindow::MethodShown, this, &MethodViewWindow::RefreshRow);
}

void MethodViewWindow::RefreshRow(profile::MethodId method, profile::MethodId caller) {
  ShowSeriesOf([&](queries::Queries & queries) -> auto& {
    return queries.RunSeriesOf(method, caller);
  });
}

void MethodViewWindow::JumpIn(int row) {
  if (row >= loaded()) return;
  // A point gives the run's id, but the call page is reached by the row where the run begins, so
  // the run is looked up first.
  if (const auto run = FindRun(owner().profile(), PointAt(row).run_id)) {
    owner().JumpTo({queries::JumpTarget::Page::Calls, run->first_row, std::nullopt});
  }
}

}  // namespace zol::windows
