#include "windows/method_view_window.h"

#include "profile/find.h"

namespace zol::windows {

MethodViewWindow::MethodViewWindow(ProfileWindow& owner) : GraphWindow(owner, "XXF082", 0, true) {
  grid().AddColumn(TimeColumn(Text::XXF080_grd_XX100_Cap, 110));
  connect(&owner, &ProfileWindow::MethodShown, this, &MethodViewWindow::RefreshRow);
}

void MethodViewWindow::RefreshRow(profile::MethodId method, profile::MethodId caller) {
  series_ = nullptr;
  owner().Attempt([&] { series_ = &owner().queries().RunSeriesOf(method, caller); });
  ShowSeries();
}

const queries::SeriesSummary& MethodViewWindow::summary() const {
  static const queries::SeriesSummary kNone;
  return series_ ? series_->summary : kNone;
}

int MethodViewWindow::loaded() const {
  return series_ ? static_cast<int>(series_->points.size()) : 0;
}

void MethodViewWindow::JumpIn(int row) {
  if (row >= loaded()) return;
  if (const auto run = FindRun(owner().profile(), series_->points[row].run_id)) {
    owner().JumpTo({queries::JumpTarget::Page::Calls, run->first_row, std::nullopt});
  }
}

}  // namespace zol::windows
