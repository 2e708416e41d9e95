#pragma once

#include <optional>
#include <vector>

#include "queries/snapshot.h"

/// The bars of the three graphs.
namespace zol::queries {

/// What a graph is scaled by. It covers the whole series, however much of that has been read.
struct SeriesSummary {
  std::int32_t count = 0;
  double average = 0;
  double longest = 0;
  double shortest = 0;  ///< Of those above 0.

  /// Equal is not above, nor is a difference that only the arithmetic of doubles has made.
  bool IsAboveAverage(double seconds) const { return RoundToSix(seconds) > average + 1e-10; }
};

template <class Point>
struct Series {
  SeriesSummary summary;
  std::vector<Point> points;
};

struct RunPoint {
  profile::RunId run_id;
  double seconds;
};

/// The runs of a method from one caller or from `kAllCallers`, in the order of the log.
using RunSeries = Series<RunPoint>;
RunSeries ReadRunSeries(const profile::Profile& profile, profile::MethodId method,
                        profile::MethodId caller);

struct LinePoint {
  std::int32_t line;
  double seconds;
};

/// The totals of all lines of a snapshot, also of those that never ran.
using LineSeries = Series<LinePoint>;
LineSeries ReadLineSeries(const Snapshot& snapshot);

/// The executions of one line. There can be millions, so they are read a page at a time. Those
/// from one caller come run by run, the others in the order of the log.
class ExecutionSeries {
 public:
  struct Point {
    double seconds;
    profile::RunId run_id = 0;  ///< This and the run's ordinal only in a series over all runs.
    std::int32_t ordinal = 0;
  };

  /// `snapshot` is that of the key. No point is read yet.
  ExecutionSeries(const profile::Profile& profile, SnapshotKey key, const Snapshot& snapshot,
                  std::int32_t line);

  const SeriesSummary& summary() const { return summary_; }
  const std::vector<Point>& points() const { return points_; }

  /// Appends the next `count` points, or as many as are left.
  void ReadMore(size_t count);

 private:
  std::optional<tables::RecordNumber> NextRecord();

  const profile::Profile& profile_;
  const std::int32_t line_;
  const bool over_all_runs_;
  SeriesSummary summary_;
  std::vector<Point> points_;
  std::optional<tables::TagScan> scan_;
  std::vector<profile::RunId> runs_;  ///< Those that follow the scan, the next one last.
};

}  // namespace zol::queries
