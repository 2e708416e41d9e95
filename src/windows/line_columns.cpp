#include "windows/line_columns.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

namespace zol::windows {
namespace {

using enum LineModel::Column;

/// For lines of 16 pixels.
constexpr int kDesignWidths[]{10, 60, 40, 70, 70, 70, 50};
/// Of the source text, which is never narrower than that many characters.
constexpr int kLeastCharacters = 20;

}  // namespace

LineColumns::LineColumns(QTableView& grid, const LineModel& model, QScrollBar& text_bar)
    : grid_(grid), model_(model), text_bar_(text_bar) {
  // The columns start at their design widths, but may give way down to what their headers and
  // numbers need, so that the window tiles beside others.
  for (int column = kMarker; column != kText; ++column) {
    const int design = kDesignWidths[column] * grid_.fontMetrics().height() / 16;
    least_widths_[column] = column == kMarker ? design : NeededWidth(LineModel::Column(column));
    grid_.setColumnWidth(column, std::max(design, least_widths_[column]));
    least_numbers_width_ += least_widths_[column];
  }
  QObject::connect(grid_.horizontalHeader(), &QHeaderView::sectionResized, &grid_,
                   [this](int column, int, int width) { Resized(column, width); });
}

void LineColumns::SetSizing(core::SizeGrid sizing) {
  sizing_ = sizing;
  QHeaderView& header = *grid_.horizontalHeader();
  const bool manual = sizing == core::SizeGrid::Manual;
  header.setSectionResizeMode(manual ? QHeaderView::Interactive : QHeaderView::Fixed);
  // The text always takes the rest of the grid, where the bar reaches the end of every line.
  header.setSectionResizeMode(kMarker, QHeaderView::Fixed);
  header.setSectionResizeMode(kText, QHeaderView::Fixed);
  FitLines();
}

void LineColumns::FitLines() {
  text_width_ = NeededWidth(kText);
  const bool automatic = sizing_ == core::SizeGrid::Automatic;
  int least = grid_.columnWidth(kMarker);
  {
    const QScopedValueRollback fitting(fitting_, true);
    for (const auto column : {kLine, kCount, kFirst, kAverage, kTotal, kPercent}) {
      // Sized by hand, a column is only made wider, where it would cut its numbers.
      const int needed = NeededWidth(column);
      least_widths_[column] = needed;
      least += needed;
      if (column == kPercent) continue;  // Its widest number is always the same.
      grid_.setColumnWidth(column,
                           automatic ? needed : std::max(needed, grid_.columnWidth(column)));
    }
  }
  // The window is never so narrow that a number of these lines would be cut.
  if (least > least_numbers_width_) {
    least_numbers_width_ = least;
    grid_.updateGeometry();
  }
  FitText();
}

void LineColumns::FitText() {
  const QScopedValueRollback fitting(fitting_, true);
  // Columns widened by hand give back what the text lacks, the last one first, down to the width
  // that their numbers need.
  for (int column = kPercent; column > kMarker && TextWanting() > 0; --column) {
    const int spare = grid_.columnWidth(column) - least_widths_[column];
    if (spare > 0) {
      grid_.setColumnWidth(column, grid_.columnWidth(column) - std::min(spare, TextWanting()));
    }
  }
  const int bars = 2 * grid_.verticalScrollBar()->sizeHint().width();
  const int start = grid_.horizontalHeader()->sectionPosition(kText);
  const int room = std::max(grid_.width() - start - bars, LeastTextWidth());
  grid_.setColumnWidth(kText, room);
  // Where the grid is narrower still, the bar reaches the end of the text in what is in sight.
  const int seen = std::clamp(grid_.viewport()->width() - start, 1, room);
  text_bar_.setRange(0, std::max(text_width_ - seen, 0));
  text_bar_.setPageStep(seen);
  const bool needed = text_bar_.maximum() > 0;
  if (text_bar_.parent() != nullptr && needed == text_bar_.isHidden()) {
    text_bar_.setVisible(needed);
    grid_.updateGeometry();
  }
}

int LineColumns::least_width() const {
  return least_numbers_width_ + LeastTextWidth() + grid_.verticalScrollBar()->sizeHint().width() +
         2 * grid_.frameWidth();
}

void LineColumns::Resized(int column, int width) {
  if (fitting_) return;
  if (column == kText) return FitText();
  if (sizing_ == core::SizeGrid::Manual) {
    // Narrowed by hand, a column stops where its header and numbers are whole; widened, it takes
    // no more than the text can spare, so that its edge stays in reach.
    if (width < least_widths_[column]) return grid_.setColumnWidth(column, least_widths_[column]);
    if (const int excess = TextWanting(); excess > 0) {
      return grid_.setColumnWidth(column, std::max(width - excess, least_widths_[column]));
    }
  }
  FitText();
}

int LineColumns::NeededWidth(LineModel::Column column) const {
  // In bold, so that highlighting a line needs no more room.
  QFont bold = column == kText ? model_.source_font() : grid_.font();
  bold.setBold(true);
  const QString widest = model_.index(model_.WidestRow(column), column).data().toString();
  const QString least = column >= kFirst && column <= kTotal ? "0.000000" : "100.00";
  const QFontMetrics metrics(bold);
  const int content = std::max(metrics.horizontalAdvance(widest),
                               column >= kFirst ? metrics.horizontalAdvance(least) : 0);
  return std::max(content + 2 * kMargin, grid_.horizontalHeader()->sectionSizeHint(column));
}

int LineColumns::LeastTextWidth() const {
  const int characters =
      QFontMetrics(model_.source_font()).horizontalAdvance(QString(kLeastCharacters, 'x'));
  return std::max(characters + 2 * kMargin, grid_.horizontalHeader()->sectionSizeHint(kText));
}

int LineColumns::TextWanting() const {
  return grid_.horizontalHeader()->sectionPosition(kText) + LeastTextWidth() +
         grid_.verticalScrollBar()->sizeHint().width() + 2 * grid_.frameWidth() - grid_.width();
}

}  // namespace zol::windows
