/*
 * Answers questions about runs, callers, callees and series from maps that fill on first use. Most
 * answers go through `Remembered`, which computes only what its map lacks. They build on one
 * another: the numbers of runs come from the list of run starts, a snapshot needs the total time,
 * and the series of lines and executions need a snapshot. Nothing is taken out of the maps, so a
 * reference holds as long as this object.
 */
#include "queries/queries.h"

#include "profile/find.h"

namespace zol::queries {

using core::LongOperation;
using profile::MethodId;

// `std::map` does not move its elements, so earlier references survive a new answer. An empty
// answer is kept like any other. When `compute` throws, nothing is stored and the next call tries
// again.
template <class Key, class Answer, class Compute>
Answer& Queries::Remembered(std::map<Key, Answer>& answers, Key key, Text status, Compute compute) {
  if (const auto found = answers.find(key); found != answers.end()) return found->second;
  LongOperation operation(services_, services_.texts.ReadString(status), {});
  return answers.emplace(key, compute(operation)).first->second;
}

// The optional tells a total of 0 from one that is still to be computed, so a sum of 0 is not
// computed again.
double Queries::GetMaxTime() {
  if (!total_time_) {
    const LongOperation operation(services_,
                                  services_.texts.ReadString(Text::XXF000_valDtl_RS_AllTime),
                                  {.timing_line = "Total time: %Time%"});
    total_time_ = RoundToSix(SumTopLevel(profile_));
  }
  return *total_time_;
}

// The total time is ready before `TakeSnapshot` starts its own operation, so the status of one
// does not nest in that of the other.
Snapshot& Queries::SnapshotOf(SnapshotKey key) {
  if (const auto found = snapshots_.find(key); found != snapshots_.end()) return found->second;
  return snapshots_.emplace(key, TakeSnapshot(profile_, key, GetMaxTime(), services_))
      .first->second;
}

const std::vector<Caller>& Queries::CallersOf(MethodId method) {
  return Remembered(callers_, method, Text::XXF000_valDtl_GenCallers,
                    [&](LongOperation&) { return FindCallers(profile_, method); });
}

std::int32_t Queries::CountCalls(MethodId method, MethodId caller) {
  const std::vector<Caller>& callers = CallersOf(method);
  const auto found = std::ranges::find(callers, caller, &Caller::id);
  return found == callers.end() ? 0 : found->calls;
}

const std::vector<profile::RowId>& Queries::RunStartsOf(MethodId method, MethodId caller) {
  return Remembered(run_starts_, Pair(method, caller),
                    Text::XXF000_valDtl_SearchBeginMethodProcedure,
                    [&](LongOperation&) { return FindRunStarts(profile_, method, caller); });
}

// Numbers count within one caller, so there is none across all callers. With three starts, number
// 3 reads `starts[2]` and number 4 gives nothing.
std::optional<profile::Run> Queries::NumberedRun(MethodId method, MethodId caller,
                                                 std::int32_t number) {
  if (caller == kAllCallers || number < 1) return std::nullopt;
  const std::vector<profile::RowId>& starts = RunStartsOf(method, caller);
  if (number > std::ssize(starts)) return std::nullopt;
  return FindRunStartingAt(profile_, starts[number - 1]);
}

// Looks in the list that `NumberedRun` indexes, so the two agree: a run that starts at the third
// entry has number 3.
std::int32_t Queries::NumberOf(const profile::Run& run) {
  const std::vector<profile::RowId>& starts = RunStartsOf(run.method_id, run.caller_id);
  const auto found = std::ranges::find(starts, run.first_row);
  return found == starts.end() ? 0 : static_cast<std::int32_t>(found - starts.begin()) + 1;
}

const std::vector<Callee>& Queries::CalleesOf(profile::RunId run, std::int32_t line) {
  return Remembered(
      callees_, Pair(run, line), Text::XXF000_valDtl_SearchSubMethodProcedure,
      [&](LongOperation& operation) { return FindCallees(profile_, run, line, operation); });
}

// The series copies its summary from the snapshot but keeps a reference to the profile, which must
// outlive it.
ExecutionSeries Queries::ExecutionSeriesOf(SnapshotKey key, std::int32_t line) {
  const LongOperation operation(
      services_, services_.texts.ReadString(Text::XXF000_valDtl_GenExecutionSeries), {});
  return {profile_, key, SnapshotOf(key), line};
}

const RunSeries& Queries::RunSeriesOf(MethodId method, MethodId caller) {
  return Remembered(run_series_, Pair(method, caller), Text::XXF000_valDtl_GenRunSeries,
                    [&](LongOperation&) { return ReadRunSeries(profile_, method, caller); });
}

const LineSeries& Queries::LineSeriesOf(SnapshotKey key) {
  return Remembered(line_series_, key, Text::XXF000_valDtl_GenLineSeries,
                    [&](LongOperation&) { return ReadLineSeries(SnapshotOf(key)); });
}

}  // namespace zol::queries
