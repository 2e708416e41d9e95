#include "windows/line_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "ui/zoom_editor.h"

namespace zol::windows {
namespace {

using enum LineModel::Column;

/// For lines of 16 pixels.
constexpr int kDesignWidths[]{10, 60, 40, 70, 70, 70, 50};
constexpr int kMargin = 4;

/// Tints the current row instead of covering it, so that its colours can still be told.
class CellPainter : public QStyledItemDelegate {
 public:
  explicit CellPainter(LineGrid* grid) : QStyledItemDelegate(grid), grid_(*grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& given,
             const QModelIndex& cell) const override {
    QStyleOptionViewItem option = given;
    initStyleOption(&option, cell);
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, option.backgroundBrush);
    QColor tint = option.palette.color(QPalette::Active, QPalette::Highlight);
    if (option.state.testFlag(QStyle::State_Selected) && cell.column() != kMarker) {
      tint.setAlpha(grid_.hasFocus() ? 80 : 40);
      painter->fillRect(option.rect, tint);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
      painter->setPen(tint.rgb());
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    const int scrolled = cell.column() == kText ? grid_.text_bar()->value() : 0;
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(option.rect.adjusted(kMargin - scrolled, 0, -kMargin, 0),
                      option.displayAlignment.toInt() | Qt::TextSingleLine, option.text);
    painter->restore();
  }

 private:
  const LineGrid& grid_;
};

}  // namespace

LineGrid::LineGrid(LineModel* model) : model_(model), text_bar_(new QScrollBar(Qt::Horizontal)) {
  model_->setParent(this);
  setModel(model_);
  setItemDelegate(new CellPainter(this));
  setSelectionBehavior(SelectRows);
  setShowGrid(false);
  horizontalHeader()->setSectionsClickable(false);
  for (int column = kMarker; column < kText; ++column) {
    const int design = kDesignWidths[column] * fontMetrics().height() / 16;
    const auto needed = [&] { return NeededWidth(LineModel::Column(column)); };
    setColumnWidth(column, column == kMarker ? design : std::max(design, needed()));
  }
  text_bar_->setSingleStep(4 * QFontMetrics(model_->source_font()).averageCharWidth());
  text_bar_->hide();

  connect(text_bar_, &QScrollBar::valueChanged, this, [this] { viewport()->update(); });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column != kText) FitText();
  });
  connect(this, &LineGrid::clicked, this, [this](const QModelIndex& cell) {
    if (cell.column() == kMarker) Q_EMIT MarkerClicked();
  });
}

void LineGrid::Show(queries::Snapshot* snapshot, bool keep_place) {
  const size_t place = keep_place ? current_place() : 0;
  snapshot_ = snapshot;
  text_bar_->setValue(0);
  Reload(place);
}

void LineGrid::ChangeFlags(const std::function<void(std::span<queries::LineStatistics>)>& change) {
  if (snapshot_ == nullptr) return;
  change(snapshot_->lines);
  if (filter_.any()) return ReloadSameLines(current_place());
  viewport()->update();
}

void LineGrid::SetFilter(LineFilter filter) {
  if (!filter_.any()) unfiltered_place_ = current_place();
  filter_ = filter;
  ReloadSameLines(filter_.any() ? current_place() : unfiltered_place_);
}

void LineGrid::SetSizing(core::SizeGrid sizing) {
  sizing_ = sizing;
  const bool manual = sizing == core::SizeGrid::Manual;
  horizontalHeader()->setSectionResizeMode(manual ? QHeaderView::Interactive : QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(kMarker, QHeaderView::Fixed);
  FitNumbers();
}

const queries::LineStatistics* LineGrid::current() const {
  return currentIndex().isValid() ? &model_->LineAt(currentIndex().row()) : nullptr;
}

void LineGrid::GoToRow(int row) {
  const QModelIndex cell = model_->index(row, current() ? currentIndex().column() : kText);
  if (!cell.isValid()) return;
  selectionModel()->setCurrentIndex(
      cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(cell);
}

void LineGrid::GoToLine(std::int32_t line) {
  if (const auto* found = snapshot_ ? snapshot_->Find(line) : nullptr) {
    GoToRow(model_->RowOf(found - snapshot_->lines.data()));
  }
}

double LineGrid::MarkedSeconds() const {
  double seconds = 0;
  for (int row = 0; row < model_->rowCount(); ++row) {
    if (const auto& line = model_->LineAt(row); line.marked) seconds += line.executions.total;
  }
  return seconds;
}

QSize LineGrid::sizeHint() const {
  int width = QFontMetrics(model_->source_font()).horizontalAdvance(QString(86, 'x'));
  for (int column = kMarker; column < kText; ++column) width += columnWidth(column);
  return {width + 2 * verticalScrollBar()->sizeHint().width(), 28 * fontMetrics().height()};
}

ui::EditMenu LineGrid::MenuOf(const QModelIndex& cell) {
  if (cell.column() != kText) return Grid::MenuOf(cell);
  const QString statement = model_->StatementAt(cell.row());
  const auto zoom = [this, statement] {
    ui::ZoomEditor editor(ui::Window::Of(this)->desktop(), statement, model_->source_font());
    editor.setWindowState(Qt::WindowMaximized);
    editor.Exec();
  };
  return {.copy = [statement] { QGuiApplication::clipboard()->setText(statement); }, .zoom = zoom};
}

void LineGrid::currentChanged(const QModelIndex& now, const QModelIndex& before) {
  Grid::currentChanged(now, before);
  if (!reloading_ && now.row() != before.row()) Q_EMIT LineChanged();
}

void LineGrid::keyPressEvent(QKeyEvent* event) {
  const bool in_text = currentIndex().column() == kText;
  if (in_text && event->matches(QKeySequence::MoveToNextChar)) {
    text_bar_->triggerAction(QScrollBar::SliderSingleStepAdd);
  } else if (in_text && event->matches(QKeySequence::MoveToPreviousChar) && text_bar_->value()) {
    text_bar_->triggerAction(QScrollBar::SliderSingleStepSub);
  } else {
    Grid::keyPressEvent(event);
  }
}

void LineGrid::resizeEvent(QResizeEvent* event) {
  Grid::resizeEvent(event);
  FitText();
}

void LineGrid::wheelEvent(QWheelEvent* event) {
  if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y())) {
    QApplication::sendEvent(text_bar_, event);
  } else {
    Grid::wheelEvent(event);
  }
}

size_t LineGrid::current_place() const {
  return current() ? model_->PlaceOf(currentIndex().row()) : 0;
}

void LineGrid::Reload(size_t place) {
  const QScopedValueRollback reloading(reloading_, true);
  model_->Show(snapshot_, filter_);
  text_width_ = NeededWidth(kText);
  FitNumbers();
  FitText();
  GoToRow(std::max(model_->RowOf(place), 0));
}

void LineGrid::ReloadSameLines(size_t place) {
  const queries::LineStatistics* before = current();
  Reload(place);
  if (current() != before) Q_EMIT LineChanged();
}

int LineGrid::NeededWidth(LineModel::Column column) const {
  // In bold, so that highlighting a line needs no more room.
  QFont bold = column == kText ? model_->source_font() : font();
  bold.setBold(true);
  const QString widest = model_->index(model_->WidestRow(column), column).data().toString();
  const QString least = column >= kFirst && column <= kTotal ? "0.000000" : "100.00";
  const QFontMetrics metrics(bold);
  const int content = std::max(metrics.horizontalAdvance(widest),
                               column >= kFirst ? metrics.horizontalAdvance(least) : 0);
  return std::max(content + 2 * kMargin, horizontalHeader()->sectionSizeHint(column));
}

void LineGrid::FitNumbers() {
  if (sizing_ != core::SizeGrid::Automatic) return;
  for (const auto column : {kLine, kCount, kFirst, kAverage, kTotal}) {
    setColumnWidth(column, NeededWidth(column));
  }
}

void LineGrid::FitText() {
  const int bars = 2 * verticalScrollBar()->sizeHint().width();
  const int room = std::max(width() - horizontalHeader()->sectionPosition(kText) - bars, 10);
  setColumnWidth(kText, room);
  text_bar_->setRange(0, std::max(text_width_ - room, 0));
  text_bar_->setPageStep(room);
  if (text_bar_->parent() != nullptr) text_bar_->setVisible(text_bar_->maximum() > 0);
}

}  // namespace zol::windows
