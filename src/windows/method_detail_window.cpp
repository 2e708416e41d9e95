#include "windows/method_detail_window.h"

#include "windows/line_grid.h"
#include "windows/profile_page.h"

namespace zol::windows {
namespace {

/// The longest total reaches this far below the top of the graph.
constexpr int kHeadroom = 10;

}  // namespace

MethodDetailWindow::MethodDetailWindow(ProfileWindow& owner)
    : WholeSeriesWindow(owner, "XXF084", kHeadroom, false) {
  grid().AddColumn({Say(Text::XXF000_grd_XX101_Cap), Scaled(40),
                    [this](int row) {
                      const queries::LinePoint& point = PointAt(row);
                      return SeriesGrid::Cell{QString::number(point.line), ShadeOf(point.seconds)};
                    },
                    "999999"});
  grid().AddColumn(TimeColumn(Text::XXF080_grd_XX100_Cap, 110));
  connect(&owner, &ProfileWindow::ViewShown, this, &MethodDetailWindow::RefreshRow);
}

void MethodDetailWindow::RefreshRow(queries::SnapshotKey key) {
  ShowSeriesOf([&](queries::Queries & queries) -> auto& { return queries.LineSeriesOf(key); });
}

void MethodDetailWindow::JumpIn(int row) {
  if (row >= loaded()) return;
  // The profile window may show other lines by now; then it has nothing to go to.
  owner().page().lines().GoToLine(PointAt(row).line);
  grid().setFocus();
}

}  // namespace zol::windows
