#pragma once

#include <QIcon>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/text_ids.h"
#include "ui/grid.h"

namespace zol::ui {

class Window;

/// A list of results in columns. It asks only for the cells in sight, so it can hold millions.
///
/// It is a table and no tree view, since that would lay out every row.
class ListView : public Grid {
  Q_OBJECT

 public:
  /// Blank, a number, or a text in UTF-8. Blanks sort first, and texts ignore case.
  using Cell = std::variant<std::monostate, double, std::string>;

  struct Column {
    enum class Kind {
      Text,
      Filler,  ///< A text that takes the width which the other columns leave.
      Integer,
      Time,
      /// Numbers the items in the order in which they are given. A list that has it starts sorted
      /// by it, and a click on a header sorts by that column.
      Ordinal,
    };

    Text header;
    Kind kind;
    /// For lines of 16 pixels. A filler is never given less where the list is at its least width.
    int width = 60;
  };

  struct Items {
    size_t count = 0;
    std::function<Cell(size_t item, int column)> cell;  ///< May throw `Error`.
    std::function<QIcon(size_t item)> picture;          ///< Can be left out.
    /// The cell of a column of numbers that needs the most room, which the column then gets, at
    /// the least size of its window too. Can be left out where the widths as given are enough.
    std::function<Cell(int column)> widest;
  };

  ListView(Window& window, std::vector<Column> columns);

  /// Replaces the items, and keeps the sort that is in force.
  void SetItems(Items items);
  void SetHeader(int column, Text header);
  /// As it is after every change of size.
  void FitFiller(int least = 1);

  /// As wide as all columns are at first, a filler at its own width: so that, at the least size
  /// of its window, every number is whole and the text shows some of itself.
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  /// By a double click, or by Enter.
  void ItemOpened(size_t item);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Model;

  /// The columns of numbers as wide as they are given, or as their widest numbers need.
  void FitNumbers();
  void ToggleSort(int column);
  /// False after a failure was reported.
  bool Sort(int column, Qt::SortOrder direction);

  Window& window_;
  Model* model_;
  std::vector<Qt::SortOrder> next_directions_;  ///< What a click on each header will give.
  std::vector<int> given_widths_;
  /// As each column was given, or as wide as its numbers need.
  std::vector<int> first_widths_;
  int fitted_width_ = 0;
};

}  // namespace zol::ui
