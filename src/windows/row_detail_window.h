#pragma once

#include <optional>

#include "windows/graph_window.h"

namespace zol::windows {

/// Every execution of one line, in the view that the profile window shows. A line can have run
/// millions of times, so its executions are read one block ahead of the grid.
class RowDetailWindow : public GraphWindow {
 public:
  explicit RowDetailWindow(ProfileWindow& owner);

  /// Starts again at the first execution, also for the line that is shown.
  void RefreshRow(queries::SnapshotKey key, std::int32_t line);

 private:
  const queries::SeriesSummary& summary() const override;
  int loaded() const override;
  double SecondsAt(int row) const override { return series_->points()[row].seconds; }
  void Load(int rows) override;
  void JumpIn(int row) override;
  void Forget() override { series_.reset(); }

  queries::SnapshotKey key_;
  std::int32_t line_ = 0;
  std::optional<queries::ExecutionSeries> series_;
};

}  // namespace zol::windows
