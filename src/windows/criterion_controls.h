#pragma once

#include <string>

#include "queries/analysis.h"

class QAbstractButton;
class QButtonGroup;
class QGridLayout;

namespace zol::ui {
class NumberEntry;
class Window;
}  // namespace zol::ui

namespace zol::windows {

/// The controls for one criterion of an analysis. They belong to the window.
class CriterionControls {
 public:
  /// Adds them to `grid` as two rows, showing the default criterion.
  CriterionControls(ui::Window& window, QGridLayout& grid, queries::Measure measure);

  queries::Criterion criterion() const;
  void Show(const queries::Criterion& criterion);

 private:
  void AddInterval(ui::Window& window, QGridLayout& grid, int row);
  void AddListing(ui::Window& window, QGridLayout& grid, int row);
  /// The name of a control: `prefix`, the code of the measure, and `suffix`.
  std::string Name(const char* prefix, const char* suffix = "") const;

  queries::Measure measure_;
  QAbstractButton* chosen_ = nullptr;
  QButtonGroup* interval_ = nullptr;
  ui::NumberEntry* from_ = nullptr;
  ui::NumberEntry* to_ = nullptr;
  QButtonGroup* order_ = nullptr;
  QAbstractButton* only_first_ = nullptr;
  ui::NumberEntry* first_count_ = nullptr;
  QAbstractButton* summarize_ = nullptr;  ///< Only a time has it.
};

}  // namespace zol::windows
