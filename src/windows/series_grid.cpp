/*
 * Shows rows of computed cells in a table whose model knows only its columns and a row count. Each
 * column brings a callback that makes the text and shade of a cell when the view asks for it. The
 * columns are added first; after that GrowTo announces more rows as their data arrives, and Clear
 * takes the rows away but leaves the columns.
 */
#include "windows/series_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

namespace zol::windows {

class SeriesGrid::Model : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void AddColumn(Column column) {
    beginInsertColumns({}, columnCount({}), columnCount({}));
    columns_.push_back(std::move(column));
    endInsertColumns();
  }
  // Rows are inserted and not reset, so the current cell survives. The last row announced is
  // inclusive: growing from 100 to 150 announces 100 to 149. A smaller or equal count does
  // nothing.
  void GrowTo(int rows) {
    if (rows <= rows_) return;
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  }
  void Clear() {
    beginResetModel();
    rows_ = 0;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return columns_[section].header;
  }

  // The callback runs anew for the text, the background and the foreground of a cell, so it should
  // be cheap. The lambda keeps the other roles from calling it.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const auto cell = [&] { return columns_[index.column()].cell(index.row()); };
    switch (role) {
      case Qt::DisplayRole:
        return cell().text;
      case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
      case Qt::BackgroundRole:
        return BackgroundOf(cell().shade);
      case Qt::ForegroundRole:
        return QColor(cell().shade == Shade::Red ? Qt::white : Qt::black);
      default:
        return {};
    }
  }

 private:
  static QColor BackgroundOf(Shade shade) {
    return shade == Shade::Red ? Qt::red : shade == Shade::Silver ? Qt::lightGray : Qt::white;
  }

  std::vector<Column> columns_;
  int rows_ = 0;
};

SeriesGrid::SeriesGrid() : model_(new Model(this)) {
  setModel(model_);
  setShowGrid(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
}

// The section is the index that the new column will get, so it is read before the model grows. The
// width is worked out before the column is moved away, and set once the section exists.
void SeriesGrid::AddColumn(Column column) {
  const int section = horizontalHeader()->count();
  // The text of a cell stands between the margins that the style leaves around the focus frame.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 2);
  const int width =
      std::max(column.width, fontMetrics().horizontalAdvance(column.widest) + margins);
  model_->AddColumn(std::move(column));
  setColumnWidth(section, std::max(width, horizontalHeader()->sectionSizeHint(section)));
  updateGeometry();
}

void SeriesGrid::GrowTo(int rows) { model_->GrowTo(rows); }

void SeriesGrid::Clear() { model_->Clear(); }

// Without a current cell the column is -1, and the first column is taken instead.
void SeriesGrid::GoToRow(int row) {
  setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
}

QSize SeriesGrid::sizeHint() const {
  return {horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
          3 * verticalHeader()->defaultSectionSize()};
}

}  // namespace zol::windows
