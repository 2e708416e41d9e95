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

constexpr int kMargin = LineColumns::kMargin;

/// The grid, once it shows the model that it takes over.
QTableView& Showing(QTableView& grid, LineModel* model) {
  model->setParent(&grid);
  grid.setModel(model);
  return grid;
}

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
      tint.setAlpha(grid_.holds_focus() ? 80 : 40);
      painter->fillRect(option.rect, tint);
    }
    if (option.state.testFlag(QStyle::State_HasFocus)) {
      painter->setPen(tint.rgb());
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    // The caret shows that text itself, over the colours painted here.
    if (cell.row() == grid_.caret_row() && cell.column() == kText) return painter->restore();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    if (cell.column() == kText) {
      DrawSource(*painter, option);
    } else {
      painter->drawText(option.rect.adjusted(kMargin, 0, -kMargin, 0),
                        option.displayAlignment.toInt() | Qt::TextSingleLine, option.text);
    }
    painter->restore();
  }

 private:
  /// From its baseline, scrolled as the text bar says, where the caret shows it too. Laid out
  /// into the cell's rectangle instead, a bold text in a substituted family could come out in the
  /// regular face once a few longer bold texts had been drawn before it.
  void DrawSource(QPainter& painter, const QStyleOptionViewItem& option) const {
    const QFontMetrics metrics(option.font);
    const QRect& cell = option.rect;
    const int top = cell.top() + std::max(cell.height() - metrics.height(), 0) / 2;
    painter.drawText(
        QPoint(cell.left() + kMargin - grid_.text_bar()->value(), top + metrics.ascent()),
        option.text);
  }

  const LineGrid& grid_;
};

}  // namespace

LineGrid::LineGrid(LineModel* model)
    : model_(model),
      text_bar_(new QScrollBar(Qt::Horizontal)),
      caret_frame_(new QWidget(viewport())),
      caret_(new SourceCell(
          caret_frame_, {.move = [this](SourceCell::Step step) { StepCaret(step); },
                         .leave = [this](bool to_column_before) { LeaveCaret(to_column_before); },
                         .edit_menu = [this] { return CurrentMenu(); },
                         .double_click = [this] { Q_EMIT doubleClicked(currentIndex()); },
                         .focus_left = [this] { CloseCaret(); }})),
      columns_(Showing(*this, model), *model, *text_bar_) {
  setItemDelegate(new CellPainter(this));
  setSelectionBehavior(SelectRows);
  setShowGrid(false);
  horizontalHeader()->setSectionsClickable(false);
  // The first seven columns stay in place; the text scrolls by its own bar.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_bar_->setSingleStep(4 * QFontMetrics(model_->source_font()).averageCharWidth());
  text_bar_->hide();
  caret_->setObjectName("Edit1");
  caret_frame_->hide();

  connect(text_bar_, &QScrollBar::valueChanged, this, [this] {
    PlaceCaret();
    viewport()->update();
  });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, &LineGrid::PlaceCaret);
  connect(caret_, &QPlainTextEdit::cursorPositionChanged, this, &LineGrid::KeepCaretInSight);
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
  // Highlighting makes a text bold.
  if (caret_row_ < 0) return;
  caret_->SetFont(model_->index(caret_row_, kText).data(Qt::FontRole).value<QFont>());
  PlaceCaret();
}

void LineGrid::SetFilter(LineFilter filter) {
  if (!filter_.any()) unfiltered_place_ = current_place();
  filter_ = filter;
  ReloadSameLines(filter_.any() ? current_place() : unfiltered_place_);
}

void LineGrid::SetSizing(core::SizeGrid sizing) { columns_.SetSizing(sizing); }

const queries::LineStatistics* LineGrid::current() const {
  return currentIndex().isValid() ? &model_->LineAt(currentIndex().row()) : nullptr;
}

void LineGrid::GoToRow(int row) { GoToCell(row, current() ? currentIndex().column() : kText); }

void LineGrid::GoToCell(int row, int column) {
  const QModelIndex cell = model_->index(row, column);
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

bool LineGrid::holds_focus() const { return hasFocus() || caret_->hasFocus(); }

QSize LineGrid::sizeHint() const {
  int width = QFontMetrics(model_->source_font()).horizontalAdvance(QString(86, 'x'));
  for (int column = kMarker; column != kText; ++column) width += columnWidth(column);
  return {width + 2 * verticalScrollBar()->sizeHint().width(), 28 * fontMetrics().height()};
}

QSize LineGrid::minimumSizeHint() const {
  // With room for the vertical bar, though not for the second one that the text leaves free
  // where there is room enough.
  // While the text bar is hidden, the grid holds its room, so that it can show at the least size.
  const int bar = text_bar_->isHidden() ? text_bar_->sizeHint().height() : 0;
  return {columns_.least_width(), Grid::minimumSizeHint().height() + bar};
}

ui::EditMenu LineGrid::CurrentMenu() {
  return caret_row_ >= 0 ? MenuOf(model_->index(caret_row_, kText)) : Grid::CurrentMenu();
}

ui::EditMenu LineGrid::MenuOf(const QModelIndex& cell) {
  if (cell.column() != kText) return Grid::MenuOf(cell);
  const QString statement = model_->StatementAt(cell.row());
  // What is selected of the line with the caret, and otherwise the whole statement.
  const QString selected = cell.row() == caret_row_ ? caret_->textCursor().selectedText() : "";
  const QString copied = selected.isEmpty() ? statement : selected;
  const auto select_all = [this, row = cell.row()] {
    if (row != caret_row_) {
      GoToRow(row);
      OpenCaret();
    }
    caret_->selectAll();
  };
  const auto zoom = [this, statement] {
    ui::ZoomEditor editor(ui::Window::Of(this)->desktop(), statement, model_->source_font());
    editor.setWindowState(Qt::WindowMaximized);
    editor.Exec();
  };
  return {.copy = [copied] { QGuiApplication::clipboard()->setText(copied); },
          .select_all = select_all,
          .zoom = zoom};
}

void LineGrid::currentChanged(const QModelIndex& now, const QModelIndex& before) {
  Grid::currentChanged(now, before);
  if (caret_row_ >= 0 && now.row() != caret_row_) {
    // The caret goes along with the keys and the commands that it passes to the grid.
    const int column = caret_->caret();
    if (caret_->hasFocus() && now.column() == kText) {
      OpenCaret();
      caret_->PutCaret(column);
    } else {
      CloseCaret();
    }
  }
  if (!reloading_ && now.row() != before.row()) Q_EMIT LineChanged();
}

void LineGrid::keyPressEvent(QKeyEvent* event) {
  const int column = currentIndex().column();
  const bool in_text = column == kText;
  if (column == kPercent && event->matches(QKeySequence::MoveToNextChar)) {
    GoToCell(currentIndex().row(), kText);
    OpenCaret();
    caret_->selectAll();
  } else if (in_text && event->matches(QKeySequence::MoveToNextChar)) {
    text_bar_->triggerAction(QScrollBar::SliderSingleStepAdd);
  } else if (in_text && event->matches(QKeySequence::MoveToPreviousChar) && text_bar_->value()) {
    text_bar_->triggerAction(QScrollBar::SliderSingleStepSub);
  } else {
    Grid::keyPressEvent(event);
  }
}

void LineGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex cell = indexAt(event->position().toPoint());
  // A click outside the cells leaves the current line selected; the grid would clear it.
  pressed_outside_cells_ = event->button() == Qt::LeftButton && !cell.isValid();
  if (pressed_outside_cells_) return;
  Grid::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || cell.column() != kText || cell != currentIndex()) return;
  OpenCaret();
  pressed_into_caret_ = true;
  ForwardToCaret(*event);
}

void LineGrid::mouseMoveEvent(QMouseEvent* event) {
  // Dragging selects in the text, and does not go to other lines.
  if (pressed_into_caret_) return ForwardToCaret(*event);
  if (pressed_outside_cells_) return;
  Grid::mouseMoveEvent(event);
}

void LineGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(pressed_outside_cells_, false)) {
    const bool outside = !indexAt(event->position().toPoint()).isValid();
    if (event->button() == Qt::LeftButton && outside) Q_EMIT MarkerClicked();
    return;
  }
  if (std::exchange(pressed_into_caret_, false)) ForwardToCaret(*event);
  Grid::mouseReleaseEvent(event);
}

void LineGrid::resizeEvent(QResizeEvent* event) {
  Grid::resizeEvent(event);
  columns_.FitText();
}

void LineGrid::scrollContentsBy(int dx, int dy) {
  Grid::scrollContentsBy(dx, dy);
  PlaceCaret();
}

void LineGrid::updateGeometries() {
  Grid::updateGeometries();
  // Going to a cell, by a key or a jump, never scrolls the grid sideways.
  horizontalScrollBar()->setRange(0, 0);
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
  CloseCaret();
  const QScopedValueRollback reloading(reloading_, true);
  model_->Show(snapshot_, filter_);
  columns_.FitLines();
  GoToRow(std::max(model_->RowOf(place), 0));
}

void LineGrid::ReloadSameLines(size_t place) {
  const queries::LineStatistics* before = current();
  Reload(place);
  if (current() != before) Q_EMIT LineChanged();
}

void LineGrid::OpenCaret() {
  const QModelIndex cell = currentIndex().siblingAtColumn(kText);
  if (!cell.isValid()) return;
  caret_row_ = cell.row();
  {
    // The texts stay scrolled as they are, where a click may be on its way to a character.
    const QSignalBlocker quiet(caret_);
    caret_->Show(cell.data(Qt::EditRole).toString(), cell.data(Qt::FontRole).value<QFont>());
  }
  PlaceCaret();
  caret_frame_->show();
  caret_->setFocus();
  viewport()->update();
}

void LineGrid::CloseCaret() {
  if (std::exchange(caret_row_, -1) < 0) return;
  if (caret_->hasFocus()) setFocus();
  caret_frame_->hide();
  viewport()->update();
}

void LineGrid::LeaveCaret(bool to_column_before) {
  CloseCaret();
  if (to_column_before) GoToCell(currentIndex().row(), kPercent);
}

void LineGrid::StepCaret(SourceCell::Step step) {
  using enum SourceCell::Step;
  const CursorAction action = step == Up       ? MoveUp
                              : step == Down   ? MoveDown
                              : step == PageUp ? MovePageUp
                                               : MovePageDown;
  GoToRow(moveCursor(action, {}).row());
}

void LineGrid::PlaceCaret() {
  if (caret_row_ < 0) return;
  const QRect cell = visualRect(model_->index(caret_row_, kText));
  caret_frame_->setGeometry(cell);
  // Where the grid draws the text of the other rows.
  const int left = kMargin - text_bar_->value();
  caret_->setGeometry(left, 0, std::max(caret_->needed_width(), cell.width() - left),
                      cell.height());
}

void LineGrid::KeepCaretInSight() {
  if (caret_row_ < 0) return;
  const int room = columnWidth(kText) - 2 * kMargin;
  const int left = caret_->cursorRect().left();
  const int right = left + caret_->cursorWidth();
  if (left < text_bar_->value()) {
    text_bar_->setValue(left);
  } else if (right > text_bar_->value() + room) {
    text_bar_->setValue(right - room);
  }
}

void LineGrid::ForwardToCaret(const QMouseEvent& event) {
  QWidget* text = caret_->viewport();
  QMouseEvent forwarded(event.type(), text->mapFrom(viewport(), event.position()),
                        event.scenePosition(), event.globalPosition(), event.button(),
                        event.buttons(), event.modifiers(), event.pointingDevice());
  forwarded.setTimestamp(event.timestamp());
  QApplication::sendEvent(text, &forwarded);
}

}  // namespace zol::windows
