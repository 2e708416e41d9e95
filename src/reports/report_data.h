#pragma once

#include <functional>
#include <vector>

#include "filter/expression.h"

namespace zol::reports {

/// What a report runs over: groups, each with its detail rows, as a table related one-to-many to
/// another. The title, page and summary bands read the first group.
struct ReportData {
  struct Group {
    std::vector<filter::Value> values;  ///< One for each column; those of the rows stay empty.
    size_t rows = 0;
    /// All the columns of one row, made only when its page is drawn, since there can be millions.
    std::function<std::vector<filter::Value>(size_t row)> row;
  };

  std::vector<filter::Column> columns;
  std::vector<Group> groups;
};

/// Columns that every report has besides its data: the page being drawn, the number of pages,
/// and the day of the print.
inline constexpr const char* kPageNumber = "_PAGENO";
inline constexpr const char* kPageCount = "_PAGES";
inline constexpr const char* kToday = "_TODAY";

}  // namespace zol::reports
