#pragma once

#include <map>
#include <optional>
#include <vector>

#include "queries/series.h"

namespace zol::queries {

/// Answers what the windows ask about the runs of a profile, and keeps each answer. All of them
/// rest on the call tree: when that is built again, this object is replaced, and so are the
/// references that it gave out. A damaged index throws `Error`.
class Queries {
 public:
  Queries(const profile::Profile& profile, core::Services& services)
      : profile_(profile), services_(services) {}

  const profile::Profile& profile() const { return profile_; }

  /// The profile's total time, which every percentage refers to.
  double GetMaxTime();

  /// The marks and highlights that are set in its lines stay with the key.
  Snapshot& SnapshotOf(SnapshotKey key);

  const std::vector<Caller>& CallersOf(profile::MethodId method);
  /// 0 for a caller that `CallersOf` does not list.
  std::int32_t CountCalls(profile::MethodId method, profile::MethodId caller);

  /// The run of a method from a caller that has this number, from 1.
  std::optional<profile::Run> NumberedRun(profile::MethodId method, profile::MethodId caller,
                                          std::int32_t number);
  /// The other way round; 0 for a run that the tree does not hold.
  std::int32_t NumberOf(const profile::Run& run);

  const std::vector<Callee>& CalleesOf(profile::RunId run, std::int32_t line);

  /// Not kept: each one starts at the first execution.
  ExecutionSeries ExecutionSeriesOf(SnapshotKey key, std::int32_t line);
  const RunSeries& RunSeriesOf(profile::MethodId method, profile::MethodId caller);
  const LineSeries& LineSeriesOf(SnapshotKey key);

 private:
  using Pair = std::pair<std::int32_t, std::int32_t>;

  /// The answer for `key`. The first time, `compute(LongOperation&)` gives it under that status.
  template <class Key, class Answer, class Compute>
  Answer& Remembered(std::map<Key, Answer>& answers, Key key, Text status, Compute compute);

  const std::vector<profile::RowId>& RunStartsOf(profile::MethodId method,
                                                 profile::MethodId caller);

  const profile::Profile& profile_;
  core::Services& services_;
  std::optional<double> total_time_;
  std::map<SnapshotKey, Snapshot> snapshots_;
  std::map<profile::MethodId, std::vector<Caller>> callers_;
  std::map<Pair, std::vector<profile::RowId>> run_starts_;
  std::map<Pair, std::vector<Callee>> callees_;
  std::map<Pair, RunSeries> run_series_;
  std::map<SnapshotKey, LineSeries> line_series_;
};

}  // namespace zol::queries
