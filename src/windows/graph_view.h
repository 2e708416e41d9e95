#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

#include "windows/graph.h"

namespace zol::ui {
class Desktop;
}

namespace zol::windows {

/// Shows a graph between its axes, with the line of the average and a marker above and below one
/// column. Columns count from 0. The tool tip is the time under the mouse.
class GraphView : public QWidget {
  Q_OBJECT

 public:
  explicit GraphView(ui::Desktop& desktop);

  /// The room for the graph. After a change of size the old one is shown until the next `Draw`.
  QRect plot() const;

  /// `done` is that of `GenerateGraf`.
  void Draw(Graph graph, const std::function<void(GraphStep)>& done);
  void MarkColumn(int column);

  const Graph& graph() const { return graph_; }
  int marked_column() const { return marked_column_; }

  /// The pen of the average, for a legend.
  static QPen AveragePen();

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 Q_SIGNALS:
  /// The mouse moved over a column that has a time.
  void ColumnPointed(int column);
  void DoubleClicked();

 private:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  /// The columns of the plot, from the axis up that many rows.
  QRect RowsAboveAxis(int rows) const;

  const QIcon upper_marker_;
  const QIcon lower_marker_;
  Graph graph_;
  ui::Bitmap bitmap_;
  QImage picture_;
  int marked_column_ = 0;
};

}  // namespace zol::windows
