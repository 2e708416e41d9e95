#pragma once

#include <QTimer>
#include <vector>

#include "windows/criterion_controls.h"
#include "windows/list_window.h"

namespace zol::ui {
class ListView;
}

namespace zol::windows {

/// Lists the lines and methods whose time or count lies below, above or between thresholds.
class AnalysisWindow : public ListWindow {
 public:
  explicit AnalysisWindow(ProfileWindow& owner);

  QSize sizeHint() const override { return {Scaled(900), Scaled(580)}; }

  /// Shows its criteria and its hits, and makes it the analysis of the profile.
  void Show(queries::Analysis analysis);

 private:
  QWidget* NewFrame(const char* name, queries::Measure time, queries::Measure count);
  void Analyze();
  void EndNotice();

  queries::Analysis shown_;
  std::vector<CriterionControls> controls_;  ///< By `Measure`.
  ui::ListView* list_;
  QTimer notice_;  ///< Runs while the status bar says that nothing is chosen.
};

}  // namespace zol::windows
