#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <vector>

#include "queries/snapshot.h"

namespace zol::ui {
class Desktop;
}

namespace zol::windows {

/// Which lines a grid shows: those that have every flag that is set here.
struct LineFilter {
  bool marked = false;
  bool highlighted = false;

  bool any() const { return marked || highlighted; }
};

/// The lines of a snapshot that pass a filter, as the rows of a table. The source text is shown
/// without the blanks and tabs at its end and with its other tabs turned into blanks, and is there
/// to edit, which means to select, as it is.
class LineModel : public QAbstractTableModel {
 public:
  enum Column { kMarker, kLine, kCount, kFirst, kAverage, kTotal, kPercent, kText, kColumns };
  /// A tab in a source text reaches the next multiple of this many characters.
  static constexpr int kTabStop = 4;

  /// With `shows_calls`, the lines that called a method are yellow.
  LineModel(const ui::Desktop& desktop, platform::CodePage code_page, bool shows_calls);

  /// `snapshot` may be null, and must otherwise last until the next call.
  void Show(const queries::Snapshot* snapshot, LineFilter filter);

  const queries::LineStatistics& LineAt(int row) const { return snapshot_->lines[shown_[row]]; }
  /// Between rows and places in the snapshot's lines. A place that is not shown has the row -1.
  size_t PlaceOf(int row) const { return shown_[row]; }
  int RowOf(size_t place) const;

  /// The lines of the statement that a row belongs to, each ended by a line break.
  QString StatementAt(int row) const;
  /// The row that needs the most room in a column; -1 when there are no rows.
  int WidestRow(Column column) const;
  const QFont& source_font() const { return source_font_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& cell, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QString TextOf(const queries::LineStatistics& line, Column column) const;
  QString SourceOf(const queries::LineStatistics& line) const;

  const ui::Desktop& desktop_;
  const platform::CodePage code_page_;
  const bool shows_calls_;
  QFont source_font_;
  const queries::Snapshot* snapshot_ = nullptr;
  std::vector<size_t> shown_;
};

}  // namespace zol::windows
