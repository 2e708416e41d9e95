/*
 * Keeps the places of the snapshot's lines that pass the filter, in ascending order, as the rows
 * of the table, and reads the line itself from the snapshot whenever a cell is asked for. Flags
 * changed in the snapshot therefore show at the next repaint, but which rows there are changes
 * only in Show. Drawn texts and their measured lengths share one rule for tabs, so the two agree.
 */
#include "windows/line_model.h"

#include <QColor>
#include <algorithm>

#include "ui/desktop.h"
#include "ui/qt_text.h"

namespace zol::windows {
namespace {

using queries::LineStatistics;

/// Of the columns after the marker.
constexpr Text kHeaders[]{Text::XXF000_grd_XX101_Cap, Text::XXF000_grd_XX600_Cap,
                          Text::XXF000_grd_XX601_Cap, Text::XXF000_grd_XX602_Cap,
                          Text::XXF000_grd_XX610_Cap, Text::XXF000_grd_XX630_Cap,
                          Text::XXF000_grd_XX400_Cap};

/// The part of a source text that is shown: without the blanks and tabs at its end.
std::string_view ShownPart(std::string_view text) {
  // For a text that is empty or all blanks, the search gives npos, and npos + 1 wraps to 0, so
  // nothing is shown.
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

/// Where a character that starts at a column of the text ends: a tab reaches the next stop.
qsizetype ColumnAfter(qsizetype column, bool is_tab) {
  // With stops every 4 characters, a tab at column 5 ends at (5 / 4 + 1) * 4 = 8, and so does one
  // at column 4: a tab takes at least one column.
  return is_tab ? (column / LineModel::kTabStop + 1) * LineModel::kTabStop : column + 1;
}

/// The number in a column; for the source text, the number of characters that it shows, each byte
/// being one character in the page of the profile.
double ValueOf(const LineStatistics& line, LineModel::Column column) {
  switch (column) {
    case LineModel::kLine:
      return line.line;
    case LineModel::kCount:
      return line.executions.count;
    case LineModel::kFirst:
      return line.first;
    case LineModel::kAverage:
      return line.executions.average();
    case LineModel::kTotal:
      return line.executions.total;
    case LineModel::kPercent:
      return line.percent;
    default: {
      qsizetype shown = 0;
      for (const char character : ShownPart(line.text))
        shown = ColumnAfter(shown, character == '\t');
      return static_cast<double>(shown);
    }
  }
}

QString WithoutTabs(const QString& text) {
  QString result;
  for (const QChar character : text) {
    if (character == '\t') {
      // Earlier tabs are blanks by now, so the size of the result is the column reached: an "a"
      // before the tab leaves 4 - 1 = 3 blanks to add.
      result += QString(ColumnAfter(result.size(), true) - result.size(), ' ');
    } else {
      result += character;
    }
  }
  return result;
}

Qt::Alignment AlignmentOf(int column) {
  return Qt::AlignVCenter | (column == LineModel::kText ? Qt::AlignLeft : Qt::AlignRight);
}

}  // namespace

LineModel::LineModel(const ui::Desktop& desktop, platform::CodePage code_page, bool shows_calls)
    : desktop_(desktop),
      code_page_(code_page),
      shows_calls_(shows_calls),
      source_font_("Courier New", 10) {
  source_font_.setStyleHint(QFont::Monospace);
}

void LineModel::Show(const queries::Snapshot* snapshot, LineFilter filter) {
  beginResetModel();
  snapshot_ = snapshot;
  shown_.clear();
  for (size_t place = 0; snapshot != nullptr && place < snapshot->lines.size(); ++place) {
    const LineStatistics& line = snapshot->lines[place];
    if ((line.marked || !filter.marked) && (line.highlighted || !filter.highlighted)) {
      shown_.push_back(place);
    }
  }
  endResetModel();
}

int LineModel::RowOf(size_t place) const {
  // Relies on Show adding the places in ascending order: with 2, 5 and 9 shown, place 5 is row 1,
  // while 6 stops at 9 and gives -1.
  const auto found = std::ranges::lower_bound(shown_, place);
  return found != shown_.end() && *found == place ? static_cast<int>(found - shown_.begin()) : -1;
}

QString LineModel::StatementAt(int row) const {
  const std::vector<LineStatistics>& lines = snapshot_->lines;
  const std::int32_t statement = LineAt(row).statement_line;
  // Goes back and then forward through the snapshot's lines, not the rows, so that lines hidden by
  // the filter are still part of the statement.
  size_t place = PlaceOf(row);
  while (place > 0 && lines[place - 1].statement_line == statement) --place;
  QString text;
  for (; place < lines.size() && lines[place].statement_line == statement; ++place) {
    text += SourceOf(lines[place]) + '\n';
  }
  return text;
}

int LineModel::WidestRow(Column column) const {
  if (shown_.empty()) return -1;
  // Equal values are decided by the count, since a line that never ran has blank cells: where all
  // times are 0, a line that ran is chosen.
  const auto widest = std::ranges::max_element(shown_, {}, [&](size_t place) {
    const LineStatistics& line = snapshot_->lines[place];
    return std::pair(ValueOf(line, column), line.executions.count);
  });
  return static_cast<int>(widest - shown_.begin());
}

int LineModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int LineModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant LineModel::data(const QModelIndex& cell, int role) const {
  if (!cell.isValid()) return {};
  const LineStatistics& line = LineAt(cell.row());
  const auto column = static_cast<Column>(cell.column());
  switch (role) {
    case Qt::DisplayRole:
      return TextOf(line, column);
    case Qt::EditRole:
      // The source keeps its tabs here, where DisplayRole has blanks instead; the grid fills its
      // caret from this role.
      return column == kText ? SourceOf(line) : TextOf(line, column);
    case Qt::TextAlignmentRole:
      return AlignmentOf(column).toInt();
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    case Qt::BackgroundRole:
      if (column == kMarker) return QColor(line.marked ? Qt::blue : Qt::white);
      return QColor(shows_calls_ && line.calls ? Qt::yellow : Qt::white);
    case Qt::FontRole: {
      QFont font = column == kText ? source_font_ : QFont();
      font.setBold(line.highlighted);
      return font;
    }
    default:
      return {};
  }
}

QVariant LineModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section == kMarker) return {};
  if (role == Qt::TextAlignmentRole) return AlignmentOf(section).toInt();
  // The marker has no entry in kHeaders, so kLine, section 1, takes index 0 and kText, section 7,
  // takes index 6.
  return role == Qt::DisplayRole ? desktop_.Say(kHeaders[section - kLine]) : QVariant();
}

QString LineModel::TextOf(const LineStatistics& line, Column column) const {
  if (column == kText) return WithoutTabs(SourceOf(line));
  if (column == kLine) return QString::number(line.line);
  // Comes after the line number, which a line that never ran still shows; its other numbers stay
  // blank.
  if (column == kMarker || line.executions.count == 0) return {};
  if (column == kCount) return QString::number(line.executions.count);
  if (column != kPercent) return ui::FormatTime(ValueOf(line, column));
  // Blank where two decimals would show only zeros: 0.004 rounds to 0, while 0.006 rounds to 1 and
  // is shown.
  return std::round(line.percent * 100) == 0 ? QString() : ui::FormatNumber(line.percent, 2);
}

QString LineModel::SourceOf(const LineStatistics& line) const {
  return ui::ToQt(code_page_.Decode(ShownPart(line.text)));
}

}  // namespace zol::windows
