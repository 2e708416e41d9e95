#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "queries/hits.h"
#include "queries/queries.h"

namespace zol::queries {

/// What an analysis can measure, in the order of its sections.
enum class Measure { LineTime, LineCount, MethodTime, MethodCount };

inline constexpr std::array kMeasures{Measure::LineTime, Measure::LineCount, Measure::MethodTime,
                                      Measure::MethodCount};

constexpr bool IsTime(Measure measure) {
  return measure == Measure::LineTime || measure == Measure::MethodTime;
}
constexpr bool IsOfLines(Measure measure) { return measure <= Measure::LineCount; }

/// The numbers of these two are exported.
enum class Interval { Below = 1, Above = 2, Between = 3 };
enum class Order { Ascending = 1, Descending = 2 };

struct Criterion {
  static constexpr std::int32_t kMostFirst = 999'999;
  static constexpr double kMostSeconds = 99'999.999'999;
  static constexpr double kMostCount = 999'999'999;

  Measure measure = Measure::LineTime;
  bool chosen = false;
  Interval interval = Interval::Above;
  double from = 1;  ///< Seconds or a count. The only bound, unless the interval is `Between`.
  double to = 1;    ///< `Between` includes both ends.
  Order order = Order::Descending;
  bool only_first = true;
  std::int32_t first_count = 10;
  /// Of times only: a line is added up over each run, and a method over all its runs.
  bool summarize = false;

  bool operator==(const Criterion&) const = default;
};

/// Texts are UTF-8. A single execution or run has no count and no average.
struct Hit {
  HitKey key;
  std::string method_name;
  std::string line_text;
  std::int32_t line = 0;
  std::int32_t count = 0;
  double seconds = 0;
  double average = 0;
  double percent = 0;       ///< Of the profile's total time.
  std::int32_t number = 0;  ///< From 1, through all sections.

  bool operator==(const Hit&) const = default;
};

struct Section {
  Criterion criterion;
  size_t size = 0;
  /// There can be millions, so each is put together when it is shown. The profile must be open.
  std::function<Hit(size_t index)> hit;
  /// The largest of each number of its hits, for which a list makes room. Its texts are empty.
  Hit largest;
};

using Analysis = std::vector<Section>;

/// One section for each criterion; that of one which is not chosen is empty. Throws `Error`.
Analysis Analyze(Queries& queries, const std::vector<Criterion>& criteria,
                 core::Services& services);

}  // namespace zol::queries
