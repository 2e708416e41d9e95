#include "windows/method_detail_window.h"

#include "windows/line_grid.h"
#include "windows/profile_page.h"

namespace zol::windows {

namespace {

/// The longest total reaches this far below the top of the graph.
constexpr int kHeadroom = 10;

}  // namespace

MethodDetailWindow::MethodDetailWindow(ProfileWindow& owner)
    : GraphWindow(owner, "XXF084", kHeadroom, false) {
  grid().AddColumn({Say(Text::XXF000_grd_XX101_Cap), Scaled(40), [this](int row) {
                      const queries::LinePoint& point = series_->points[row];
                      return SeriesGrid::Cell{QString::number(point.line), ShadeOf(point.seconds)};
                    }});
  grid().AddColumn(TimeColumn(Text::XXF080_grd_XX100_Cap, 110));
  connect(&owner, &ProfileWindow::ViewShown, this, &MethodDetailWindow::RefreshRow);
}

void MethodDetailWindow::RefreshRow(queries::SnapshotKey key) {
  series_ = nullptr;
  owner().Attempt([&] { series_ = &owner().queries().LineSeriesOf(key); });
  ShowSeries();
}

const queries::SeriesSummary& MethodDetailWindow::summary() const {
  static const queries::SeriesSummary kNone;
  return series_ ? series_->summary : kNone;
}

int MethodDetailWindow::loaded() const {
  return series_ ? static_cast<int>(series_->points.size()) : 0;
}

void MethodDetailWindow::JumpIn(int row) {
  if (row >= loaded()) return;
  // The profile window may show other lines by now; then it has nothing to go to.
  LineGrid& lines = owner().page().lines();
  lines.GoToLine(series_->points[row].line);
  grid().setFocus();
}

}  // namespace zol::windows
