#pragma once

#include "windows/graph_window.h"

namespace zol::windows {

/// The total time of every line of one method, in the view that the profile window shows.
class MethodDetailWindow : public GraphWindow {
 public:
  explicit MethodDetailWindow(ProfileWindow& owner);

  void RefreshRow(queries::SnapshotKey key);

 private:
  const queries::SeriesSummary& summary() const override;
  int loaded() const override;
  double SecondsAt(int row) const override { return series_->points[row].seconds; }
  /// Takes the profile window's lines to the same line, without taking the focus away.
  void JumpIn(int row) override;
  void Forget() override { series_ = nullptr; }

  /// Kept by the profile's queries.
  const queries::LineSeries* series_ = nullptr;
};

}  // namespace zol::windows
