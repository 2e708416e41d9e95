/*
 * Lists the executions of one line with their times, and jumps from an execution to its run. Each
 * line that the profile window announces replaces the series, which is read in blocks; `summary()`
 * and `loaded()` also answer while there is none.
 */
#include "windows/row_detail_window.h"

#include "profile/find.h"

namespace zol::windows {

using Shade = SeriesGrid::Shade;

RowDetailWindow::RowDetailWindow(ProfileWindow& owner) : GraphWindow(owner, "XXF080", 0, true) {
  // The runs of the method take turns in white and silver, so that one sees where each begins.
  grid().AddColumn({Say(Text::XXF000_lsvCol5), Scaled(45),
                    [this](int row) {
                      const std::int32_t ordinal = series_->points()[row].ordinal;
                      return SeriesGrid::Cell{QString::number(row + 1),
                                              ordinal % 2 == 1 ? Shade::Silver : Shade::White};
                    },
                    "9999999"});
  grid().AddColumn(TimeColumn(Text::XXF080_grd_XX100_Cap, 90));
  connect(&owner, &ProfileWindow::LineShown, this, &RowDetailWindow::RefreshRow);
}

void RowDetailWindow::RefreshRow(queries::SnapshotKey key, std::int32_t line) {
  key_ = key;
  line_ = line;
  // The cells read `series_` unchecked, so the grid is emptied before the series goes.
  ClearGrid();
  series_.reset();
  owner().Attempt([&] {
    series_.emplace(owner().queries().ExecutionSeriesOf(key, line));
    series_->ReadMore(block_width());
  });
  // Also after a failed read, with as much of the series as there is.
  ShowSeries();
}

const queries::SeriesSummary& RowDetailWindow::summary() const {
  // The answer is a reference, so the empty summary has to outlive the call.
  static const queries::SeriesSummary kNone;
  return series_ ? series_->summary() : kNone;
}

int RowDetailWindow::loaded() const {
  return series_ ? static_cast<int>(series_->points().size()) : 0;
}

void RowDetailWindow::Load(int rows) {
  // `rows` is the total wanted: 500 with 200 loaded asks for 300 more.
  if (series_) series_->ReadMore(rows - loaded());
}

void RowDetailWindow::JumpIn(int row) {
  // Only over all runs does an execution know its run.
  if (key_.kind != queries::SnapshotKey::Kind::AllRuns || row >= loaded()) return;
  const auto run = FindRun(owner().profile(), series_->points()[row].run_id);
  // The root run is not followed. For another, `line_` takes the jump on to the same line within
  // that run.
  if (run && run->id != profile::kRoot) {
    owner().JumpTo({queries::JumpTarget::Page::Calls, run->first_row, line_});
  }
}

}  // namespace zol::windows
