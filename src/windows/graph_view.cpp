/*
 * Shows a graph that is rendered once into a bitmap, and turns mouse positions back into its
 * columns. Draw keeps the graph and decodes the bitmap into a picture; each paint then adds axes,
 * average line and markers without rendering the graph again. Painting and mouse handling both
 * start from plot(), so they agree on where a column lies.
 */
#include "windows/graph_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/desktop.h"
#include "ui/qt_text.h"

namespace zol::windows {
namespace {

constexpr int kMarkerSize = 11;  // Odd, so that the tip lies on one column.
constexpr int kOverhang = 10;    // Of the axes beyond the plot.
// Left, top, right and bottom come to 6, 11, 11 and 12: half a marker at column 0 fits on the
// left, the axis row and a whole marker below.
constexpr QMargins kMargins(kMarkerSize / 2 + 1, kOverhang + 1, kOverhang + 1, kMarkerSize + 1);
constexpr int kDoubleClickRows = 120;

}  // namespace

GraphView::GraphView(ui::Desktop& desktop)
    : upper_marker_(desktop.Picture("vtarrow")), lower_marker_(desktop.Picture("vbarrow")) {
  // Without tracking, moves arrive only while a button is held.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QRect GraphView::plot() const {
  // Never less than 100 by 120, even while the widget itself is smaller.
  return QRect(QPoint(), size().expandedTo(minimumSizeHint())).marginsRemoved(kMargins);
}

void GraphView::Draw(Graph graph, const std::function<void(GraphStep)>& done) {
  const QColor background = palette().color(QPalette::Window);
  const auto color =
      core::RgbToColor({std::uint8_t(background.red()), std::uint8_t(background.green()),
                        std::uint8_t(background.blue())});
  graph_ = std::move(graph);
  if (GenerateGraf(graph_, color, bitmap_, done)) {
    picture_ = QImage::fromData(QByteArrayView(bitmap_.PictureVal()), "BMP");
  }
  update();
}

void GraphView::MarkColumn(int column) {
  marked_column_ = column;
  update();
}

QPen GraphView::AveragePen() { return {QColor(0x1f, 0x66, 0xc0), 1, Qt::DashLine, Qt::FlatCap}; }

QSize GraphView::minimumSizeHint() const { return QSize(100, kDoubleClickRows).grownBy(kMargins); }

QSize GraphView::sizeHint() const { return QSize(450, kDoubleClickRows).grownBy(kMargins); }

void GraphView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = plot();
  const int axis = area.bottom() + 1;
  // Not smoothed, so on a dense screen each of its pixels becomes a sharp square.
  painter.drawImage(area.left(), axis - picture_.height(), picture_);

  // The axes lie beside the picture, where they cover neither its first column nor its lowest row.
  const QColor ink = palette().color(QPalette::WindowText);
  painter.fillRect(area.left() - 1, area.top() - kOverhang, 1, area.height() + kOverhang, ink);
  painter.fillRect(area.left() - 1, axis, area.width() + kOverhang + 1, 1, ink);

  // The half leads to the middle of a row: with the axis at 131 and a height of 40, 91.5 covers
  // row 91 alone.
  const double average = axis - graph_.HeightOf(graph_.summary.average) + 0.5;
  painter.setRenderHint(QPainter::Antialiasing);  // Takes the middle of a row for that row alone.
  painter.setPen(AveragePen());
  painter.drawLine(QLineF(area.left(), average, area.right() + 1 + kOverhang, average));

  const int left = area.left() + marked_column_ - kMarkerSize / 2;
  upper_marker_.paint(&painter, left, area.top() - kMarkerSize, kMarkerSize, kMarkerSize);
  lower_marker_.paint(&painter, left, axis + 1, kMarkerSize, kMarkerSize);
}

void GraphView::mouseMoveEvent(QMouseEvent* event) {
  // Negative left of the plot, which the rectangle rules out before the column serves as an index.
  const int column = event->pos().x() - plot().left();
  if (!RowsAboveAxis(plot().height() + kOverhang + 1).contains(event->pos()) ||
      column >= std::ssize(graph_.seconds)) {
    return setToolTip({});
  }
  setToolTip(ui::PlainToolTip(ui::FormatTime(graph_.seconds[column])));
  Q_EMIT ColumnPointed(column);
}

void GraphView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && RowsAboveAxis(kDoubleClickRows).contains(event->pos())) {
    Q_EMIT DoubleClicked();
  }
}

QRect GraphView::RowsAboveAxis(int rows) const {
  const QRect area = plot();
  // The axis row is one of the rows: with the plot's bottom at 130, 120 rows run from 12 to 131.
  return {area.left(), area.bottom() + 2 - rows, area.width(), rows};
}

}  // namespace zol::windows
