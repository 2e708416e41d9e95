#pragma once

#include <QTableView>

#include "ui/popup.h"

namespace zol::ui {

/// A compact table over a model, with one current cell and the edit menu. A double click on the
/// right edge of a resizable column's header fits it to the rows in sight.
class Grid : public QTableView, public EditTarget {
 public:
  explicit Grid(QWidget* parent = nullptr);

  /// What the edit menu does for the current cell; nothing without one.
  EditMenu CurrentMenu() override;

  enum class Rows { Visible, All };
  /// Makes a column as wide as its widest text, or its header. An empty grid stays as it is.
  void AutoFit(int column, Rows rows);

 protected:
  /// By default it copies the text of the cell.
  virtual EditMenu MenuOf(const QModelIndex& cell);

  int sizeHintForColumn(int column) const override { return WidthOf(column, Rows::Visible); }
  void contextMenuEvent(QContextMenuEvent* event) override;
  /// The keys of Copy and Select All do what the menu of the current cell does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int WidthOf(int column, Rows rows) const;
};

}  // namespace zol::ui
