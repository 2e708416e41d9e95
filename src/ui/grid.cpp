/*
 * Sets up a compact table, fits columns to their text and offers copy and select for a cell. Keys
 * act on the current cell and a right click on the cell under the mouse, but both get their
 * actions from `MenuOf`, so an override changes both. Column fitting measures through `WidthOf`.
 */
#include "ui/grid.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "ui/window.h"

namespace zol::ui {

Grid::Grid(QWidget* parent) : QTableView(parent) {
  setSelectionMode(SingleSelection);
  setTabKeyNavigation(false);
  setWordWrap(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setMinimumSectionSize(10);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  // Follows the font at construction: a font 15 pixels high gives rows of 20.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 5);
}

void Grid::AutoFit(int column, Rows rows) {
  if (model()->rowCount() == 0) return;
  setColumnWidth(column,
                 std::max(WidthOf(column, rows), horizontalHeader()->sectionSizeHint(column)));
}

EditMenu Grid::MenuOf(const QModelIndex& cell) {
  // A cell is only read, and its whole text is what there is to select.
  return {.copy = [text = cell.data().toString()] { QGuiApplication::clipboard()->setText(text); },
          .select_all =
              [this, cell = QPersistentModelIndex(cell)] {
                // The persistent index follows its cell when rows move and turns invalid when the
                // row is removed.
                if (cell.isValid()) setCurrentIndex(cell);
              }};
}

EditMenu Grid::CurrentMenu() {
  const QModelIndex cell = currentIndex();
  return cell.isValid() ? MenuOf(cell) : EditMenu{};
}

void Grid::keyPressEvent(QKeyEvent* event) {
  if (!EditByKey(*event, [this] { return CurrentMenu(); })) QTableView::keyPressEvent(event);
}

void Grid::contextMenuEvent(QContextMenuEvent* event) {
  const Window* window = Window::Of(this);
  const bool by_mouse = event->reason() == QContextMenuEvent::Mouse;
  // A menu opened by key has no meaningful mouse position, so it belongs to the current cell.
  const QModelIndex cell = by_mouse ? indexAt(event->pos()) : currentIndex();
  if (window == nullptr || !cell.isValid()) return event->ignore();
  MenuOf(cell).Activate(window->desktop(), event->globalPos());
}

int Grid::WidthOf(int column, Rows rows) const {
  constexpr int kMargins = 10;
  const int last_in_sight = rowAt(viewport()->height() - 1);
  const int first = rows == Rows::All ? 0 : std::max(rowAt(0), 0);
  // `rowAt` gives -1 below the last row. With rows of 20 pixels in a viewport of 100, 50 rows give
  // 4 and an end of 5, while 3 rows give -1 and an end of 3.
  const int end = rows == Rows::All || last_in_sight < 0 ? model()->rowCount() : last_in_sight + 1;
  int width = 0;
  for (int row = first; row < end; ++row) {
    const QModelIndex cell = model()->index(row, column);
    const QVariant own_font = cell.data(Qt::FontRole);
    // `resolve` fills in from the grid's font what the cell's own font leaves unset.
    const QFontMetrics metrics =
        own_font.isValid() ? QFontMetrics(own_font.value<QFont>().resolve(font())) : fontMetrics();
    width = std::max(width, metrics.horizontalAdvance(cell.data().toString()));
  }
  return width + kMargins;
}

}  // namespace zol::ui
