#pragma once

#include <functional>
#include <vector>

#include "ui/grid.h"

namespace zol::windows {

/// The read-only grid beside a graph. It holds no data, and is as wide as its columns.
class SeriesGrid : public ui::Grid {
 public:
  enum class Shade { White, Silver, Red };
  struct Cell {
    QString text;
    Shade shade;
  };
  struct Column {
    QString header;
    int width;  ///< It is made wider for a header, or for `widest`, that needs it.
    std::function<Cell(int row)> cell;
    /// The longest text that its cells are made to show whole.
    QString widest = {};
  };

  SeriesGrid();

  /// Only while there are no rows.
  void AddColumn(Column column);

  int rows() const { return model()->rowCount(); }
  /// Appends rows until there are that many. The current one stays.
  void GrowTo(int rows);
  void Clear();

  /// -1 when there is none.
  int current_row() const { return currentIndex().row(); }
  void GoToRow(int row);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  class Model;

  Model* const model_;
};

}  // namespace zol::windows
