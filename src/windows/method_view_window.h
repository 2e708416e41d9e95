#pragma once

#include "windows/graph_window.h"

namespace zol::windows {

/// The time of every run of one method, from any caller or from one, in the order of the log.
class MethodViewWindow : public WholeSeriesWindow<queries::RunPoint> {
 public:
  explicit MethodViewWindow(ProfileWindow& owner);

  /// `caller` may be `queries::kAllCallers`.
  void RefreshRow(profile::MethodId method, profile::MethodId caller);

 private:
  void JumpIn(int row) override;
};

}  // namespace zol::windows
