#pragma once

#include "windows/graph_window.h"

namespace zol::windows {

/// The time of every run of one method, from any caller or from one, in the order of the log.
class MethodViewWindow : public GraphWindow {
 public:
  explicit MethodViewWindow(ProfileWindow& owner);

  /// `caller` may be `queries::kAllCallers`.
  void RefreshRow(profile::MethodId method, profile::MethodId caller);

 private:
  const queries::SeriesSummary& summary() const override;
  int loaded() const override;
  double SecondsAt(int row) const override { return series_->points[row].seconds; }
  void JumpIn(int row) override;
  void Forget() override { series_ = nullptr; }

  /// Kept by the profile's queries.
  const queries::RunSeries* series_ = nullptr;
};

}  // namespace zol::windows
