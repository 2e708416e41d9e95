#pragma once

#include <array>

#include "core/options.h"
#include "windows/line_model.h"

class QScrollBar;
class QTableView;

namespace zol::windows {

/// Sizes the columns of a line grid. The numbers start at their design widths and never get less
/// than their headers and their widest numbers need; widened by hand, they give back what the
/// source text lacks. The text takes the rest of the grid, always, and its own bar scrolls it as
/// far as the end of its longest line.
class LineColumns {
 public:
  /// Between the edge of a cell and its text.
  static constexpr int kMargin = 4;

  /// For `grid`, which shows `model` already. The owner puts `text_bar` below the grid.
  LineColumns(QTableView& grid, const LineModel& model, QScrollBar& text_bar);

  /// Sized by hand, the columns can be dragged.
  void SetSizing(core::SizeGrid sizing);
  /// To the lines that the model shows now.
  void FitLines();
  /// To the width of the grid.
  void FitText();

  /// Of the grid: the widest numbers shown so far whole, and twenty characters of text.
  int least_width() const;

 private:
  void Resized(int column, int width);
  /// What the header of a column and the widest of its texts need.
  int NeededWidth(LineModel::Column column) const;
  int LeastTextWidth() const;
  /// How much more room the text needs than it has; 0 or less when it has enough.
  int TextWanting() const;

  QTableView& grid_;
  const LineModel& model_;
  QScrollBar& text_bar_;
  core::SizeGrid sizing_ = core::SizeGrid::Manual;
  int text_width_ = 0;  ///< That the longest line needs.
  /// Of the columns before the text, where they show the widest numbers so far whole.
  int least_numbers_width_ = 0;
  std::array<int, LineModel::kText> least_widths_{};  ///< Of each of them, for these lines.
  bool fitting_ = false;  ///< While the columns are set here, and not by hand.
};

}  // namespace zol::windows
