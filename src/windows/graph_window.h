#pragma once

#include "windows/auxiliary_window.h"
#include "windows/graph.h"
#include "windows/series_grid.h"

class QLabel;

namespace zol::windows {

class GraphView;

/// What the three graph windows share: a series of times in a grid beside its graph. The series
/// is cut into blocks as wide as the graph, one column for each row, and the graph shows the block
/// of the grid's current row with a marker above and below its column.
class GraphWindow : public AuxiliaryWindow {
 public:
  Qt::WindowFlags frame_flags() const override;
  QSize sizeHint() const override { return {Scaled(640), Scaled(330)}; }

  bool zoom() const { return zoom_; }
  GraphStyle style() const { return style_; }
  /// Each draws the block again, and keeps the current row. With no block shown, the zoom is
  /// kept for the next one and the style stays as it is.
  void SetZoom(bool zoom);
  void SetStyle(GraphStyle style);

  SeriesGrid& grid() const { return *grid_; }
  GraphView& view() const { return *view_; }
  /// As many rows as the graph has columns.
  int block_width() const;
  /// Of the block that is shown, from 0.
  int block() const { return block_; }
  /// An empty series has no block.
  bool has_block() const { return loaded() > 0; }

 protected:
  /// `headroom` is the number of rows that stay free above the longest time. With `enter_jumps`,
  /// Enter in the grid does what a double click does.
  GraphWindow(ProfileWindow& owner, std::string code, int headroom, bool enter_jumps);

  /// A column of times, red where they lie above the average.
  SeriesGrid::Column TimeColumn(Text header, int width) const;
  SeriesGrid::Shade ShadeOf(double seconds) const;

  /// Before the series is let go of: reading the next one may let the grid paint.
  void ClearGrid() { grid_->Clear(); }
  /// After a new series was read: shows its numbers and its first block, on its first row.
  void ShowSeries();

 private:
  virtual const queries::SeriesSummary& summary() const = 0;
  /// The rows that have been read.
  virtual int loaded() const = 0;
  virtual double SecondsAt(int row) const = 0;
  /// Reads on until there are that many rows, or the series has no more.
  virtual void Load(int /*rows*/) {}
  /// Shows the place of the row in the profile window, if the row has one.
  virtual void JumpIn(int row) = 0;
  /// Lets go of all that rests on the call tree. The series is then empty.
  virtual void Forget() = 0;

  void ResizeEnd() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  /// Loads what the row and its block need, draws that block if it is another one, and marks the
  /// row's column.
  void FollowRow(int row);
  void LoadAndGrow(int rows);
  void Draw();

  const int headroom_;
  SeriesGrid* grid_;
  GraphView* view_;
  QLabel* longest_;
  QLabel* average_;
  QLabel* shortest_;
  int block_ = 0;
  bool zoom_ = false;
  GraphStyle style_ = GraphStyle::Bars;
};

/// A graph of a series that the profile's queries keep whole, and read at once.
template <class Point>
class WholeSeriesWindow : public GraphWindow {
 protected:
  using GraphWindow::GraphWindow;

  /// Shows the series that `read(queries::Queries&)` gives.
  template <class Read>
  void ShowSeriesOf(Read read) {
    ClearGrid();
    series_ = nullptr;
    owner().Attempt([&] { series_ = &read(owner().queries()); });
    ShowSeries();
  }
  const Point& PointAt(int row) const { return series_->points[row]; }
  int loaded() const override { return series_ ? static_cast<int>(series_->points.size()) : 0; }

 private:
  const queries::SeriesSummary& summary() const override {
    static const queries::SeriesSummary kNone;
    return series_ ? series_->summary : kNone;
  }
  double SecondsAt(int row) const override { return PointAt(row).seconds; }
  void Forget() override { series_ = nullptr; }

  const queries::Series<Point>* series_ = nullptr;
};

}  // namespace zol::windows
