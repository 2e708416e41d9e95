#pragma once

#include <array>
#include <compare>
#include <string>
#include <vector>

#include "core/services.h"
#include "queries/calls.h"
#include "queries/numbers.h"

namespace zol::queries {

/// Which runs of a method a view shows.
struct SnapshotKey {
  enum class Kind { FromCaller = -2, AllRuns = -1, OneRun = 0 };

  static SnapshotKey AllRuns(profile::MethodId method) { return {Kind::AllRuns, method}; }
  static SnapshotKey FromCaller(profile::MethodId method, profile::MethodId caller) {
    return {Kind::FromCaller, method, caller};
  }
  static SnapshotKey OneRun(profile::RunId run) { return {Kind::OneRun, run}; }

  Kind kind = Kind::AllRuns;
  std::int32_t id = profile::kNone;  ///< The method or the run; `kNone` while none is chosen.
  profile::MethodId caller = kAllCallers;

  // The checker takes the 0 that a defaulted comparison is measured against for a null pointer.
  auto operator<=>(const SnapshotKey&) const = default;  // NOLINT(modernize-use-nullptr)
};

/// One line of a method's text with its executions in the chosen runs. A grid leaves the numbers of
/// a line that never ran blank.
struct LineStatistics {
  std::int32_t line = 0;
  std::int32_t statement_line = 0;
  std::string text;  ///< In the profile's code page.
  Times executions;
  double first = 0;    ///< The time of its first execution; from one caller, in the first run.
  double percent = 0;  ///< Of the snapshot's time.
  bool calls = false;  ///< It called a method. Known only for a single run.
  bool marked = false;
  bool highlighted = false;
};

/// The lines of a method in the runs that a key selects.
struct Snapshot {
  profile::MethodId method_id = profile::kNone;
  std::vector<LineStatistics> lines;  ///< By line number.
  double seconds = 0;
  double percent = 0;  ///< Of the profile's total time.

  const LineStatistics* Find(std::int32_t line) const;
};

Snapshot TakeSnapshot(const profile::Profile& profile, SnapshotKey key, double total_time,
                      core::Services& services);

/// The runs of a method from one caller, to be asked for each of millions of rows.
class RunSet {
 public:
  RunSet(const profile::Profile& profile, profile::MethodId method, profile::MethodId caller);

  bool Contains(profile::RunId run) const {
    return static_cast<size_t>(run) < members_.size() && members_[run];
  }
  profile::RunId first() const { return first_; }

 private:
  std::vector<bool> members_;
  profile::RunId first_ = profile::kNone;
};

/// A column of the line grids that an expression can name.
struct GridColumn {
  std::string_view name;
  char type;  ///< 'I' integer, 'N' number or 'C' text.
  Text caption;
};

inline constexpr std::array<GridColumn, 7> kGridColumns{{
    {"XX101", 'I', Text::GridLine_Caption},
    {"XX600", 'I', Text::GridExecutions_Caption},
    {"XX601", 'N', Text::GridFirst_Caption},
    {"XX602", 'N', Text::GridAverage_Caption},
    {"XX610", 'N', Text::GridTotal_Caption},
    {"XX630", 'N', Text::GridPercent_Caption},
    {"XX400", 'C', Text::GridText_Caption},
}};

}  // namespace zol::queries
