#pragma once

#include "windows/graph_window.h"

namespace zol::windows {

/// The total time of every line of one method, in the view that the profile window shows.
class MethodDetailWindow : public WholeSeriesWindow<queries::LinePoint> {
 public:
  explicit MethodDetailWindow(ProfileWindow& owner);

  void RefreshRow(queries::SnapshotKey key);

 private:
  /// Takes the profile window's lines to the same line, without taking the focus away.
  void JumpIn(int row) override;
};

}  // namespace zol::windows
