#pragma once

#include <functional>
#include <span>

#include "ui/grid.h"
#include "windows/line_columns.h"
#include "windows/line_model.h"
#include "windows/source_cell.h"

namespace zol::windows {

/// The source lines of a method beside their numbers. The numbers stay in place; only the text
/// scrolls sideways, by a bar of its own. A click into a source text, or Right from the column
/// before it, puts a caret there, which goes along from line to line until it leaves the text.
class LineGrid : public ui::Grid {
  Q_OBJECT

 public:
  /// Takes the model over.
  explicit LineGrid(LineModel* model);

  /// For the owner to place below the grid. It shows itself while a text is too long.
  QScrollBar* text_bar() const { return text_bar_; }

  /// Shows other lines, or none. With `keep_place` the row stays the same if there is such a row.
  void Show(queries::Snapshot* snapshot, bool keep_place);
  /// Lets `change` set the flags of all lines, hidden ones too.
  void ChangeFlags(const std::function<void(std::span<queries::LineStatistics>)>& change);

  LineFilter filter() const { return filter_; }
  /// Lifting the filter returns to the line that was current when it was set.
  void SetFilter(LineFilter filter);
  void SetSizing(core::SizeGrid sizing);

  /// Null when no line is shown.
  const queries::LineStatistics* current() const;
  /// 0 when no line is shown.
  std::int32_t current_line() const { return current() ? current()->line : 0; }
  /// Each does nothing when there is no such row.
  void GoToRow(int row);
  void GoToLine(std::int32_t line);

  /// Of the marked lines that are shown.
  double MarkedSeconds() const;

  /// The grid, or the caret in one of its cells, has the focus.
  bool holds_focus() const;
  /// The row whose source text has the caret; -1 while none has.
  int caret_row() const { return caret_row_; }

  /// With the caret open, that of its text.
  ui::EditMenu CurrentMenu() override;

  QSize sizeHint() const override;
  /// The widest numbers that were shown whole, twenty characters of source text, and the text bar.
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  /// Another line of the same snapshot became the current one.
  void LineChanged();
  /// A click on a marker, or on the grid outside the cells.
  void MarkerClicked();

 private:
  ui::EditMenu MenuOf(const QModelIndex& cell) override;
  void currentChanged(const QModelIndex& now, const QModelIndex& before) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  void wheelEvent(QWheelEvent* event) override;

  void GoToCell(int row, int column);
  size_t current_place() const;
  /// Reads the lines again and goes to that place in them, or else to the first row.
  void Reload(size_t place);
  void ReloadSameLines(size_t place);

  /// Into the source text of the current row, with the caret at its start.
  void OpenCaret();
  void CloseCaret();
  /// Out of the text, to the column before it or back to the grid.
  void LeaveCaret(bool to_column_before);
  /// To another line, where the caret stays in its column.
  void StepCaret(SourceCell::Step step);
  void PlaceCaret();
  /// Scrolls the texts so far that the caret can be seen.
  void KeepCaretInSight();
  /// A press into a text opens the caret, which then gets the rest of that click.
  void ForwardToCaret(const QMouseEvent& event);

  LineModel* const model_;
  QScrollBar* const text_bar_;
  QWidget* const caret_frame_;  ///< Clips the caret to the width of its cell.
  SourceCell* const caret_;
  int caret_row_ = -1;
  bool pressed_into_caret_ = false;
  bool pressed_outside_cells_ = false;
  queries::Snapshot* snapshot_ = nullptr;
  LineFilter filter_;
  size_t unfiltered_place_ = 0;
  bool reloading_ = false;
  /// Last, since setting the columns up may already call back into the grid.
  LineColumns columns_;
};

}  // namespace zol::windows
