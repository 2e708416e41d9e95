/*
 * Builds the points of the graphs and the summaries that go with them. The series of runs and
 * lines are read whole and summed up from their points. A series of executions takes its summary
 * from the snapshot and reads points on demand, through one scan over all runs or one scan for
 * each run in turn. Its scan stays open between calls, so each page goes on where the last one
 * ended.
 */
#include "queries/series.h"

#include "profile/find.h"

namespace zol::queries {
namespace {

using Kind = SnapshotKey::Kind;
using profile::Profile;
using profile::RunId;
using profile::TagId;

template <class Point>
SeriesSummary Summarize(const std::vector<Point>& points) {
  Times times;
  for (const Point& point : points) times.Add(point.seconds);
  return {times.count, RoundToSix(times.average()), RoundToSix(times.longest),
          RoundToSix(times.shortest)};
}

/// The runs from one caller that executed the line, the last one first.
std::vector<RunId> RunsThrough(const Profile& profile, SnapshotKey key, std::int32_t line) {
  const RunSet from_caller(profile, key.id, key.caller);
  std::vector<RunId> runs;
  for (const tables::IndexEntry entry : ScanOf(profile, TagId::RowsByLine, key.id, line)) {
    const RunId run = profile.log_rows[entry.record].run_id;
    // Comparing with the last id drops neighbours only: rows of runs 3, 3, 5 leave 3, 5. Rows of
    // runs 3, 5, 3 keep all three ids until the step below sorts them and drops the second 3.
    if (from_caller.Contains(run) && (runs.empty() || runs.back() != run)) runs.push_back(run);
  }
  if (!std::ranges::is_sorted(runs)) {  // The method was entered again while it ran.
    std::ranges::sort(runs);
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
  }
  // `NextRecord` takes runs from the back, so the lowest id has to stand there.
  std::ranges::reverse(runs);
  return runs;
}

}  // namespace

RunSeries ReadRunSeries(const Profile& profile, profile::MethodId method,
                        profile::MethodId caller) {
  const std::vector<tables::RecordNumber> records = FindRunRecords(profile, method, caller);
  RunSeries series;
  series.points.reserve(records.size());
  for (const tables::RecordNumber record : records) {
    const profile::Run run = profile.call_tree[record];
    series.points.push_back({run.id, run.seconds});
  }
  series.summary = Summarize(series.points);
  return series;
}

LineSeries ReadLineSeries(const Snapshot& snapshot) {
  LineSeries series;
  for (const LineStatistics& line : snapshot.lines) {
    series.points.push_back({line.line, line.executions.total});
  }
  series.summary = Summarize(series.points);
  return series;
}

ExecutionSeries::ExecutionSeries(const Profile& profile, SnapshotKey key, const Snapshot& snapshot,
                                 std::int32_t line)
    : profile_(profile), line_(line), over_all_runs_(key.kind == Kind::AllRuns) {
  const LineStatistics* statistics = snapshot.Find(line);
  // With neither a scan nor runs set, `ReadMore` then adds nothing, and the summary stays at 0.
  if (statistics == nullptr) return;
  const Times& times = statistics->executions;
  summary_ = {times.count, times.average(), times.longest, times.shortest};
  if (over_all_runs_) {
    scan_ = ScanOf(profile, TagId::RowsByLine, key.id, line);
  } else {
    // For `OneRun` the key's id is a run, otherwise it is a method.
    runs_ = key.kind == Kind::OneRun ? std::vector{key.id} : RunsThrough(profile, key, line);
  }
}

void ExecutionSeries::ReadMore(size_t count) {
  for (; count > 0; --count) {
    const auto record = NextRecord();
    if (!record) return;
    const profile::LogRow row = profile_.log_rows[*record];
    // A row whose run is not found still becomes a point, with its time alone, so the points keep
    // to the count in the summary.
    const auto run = over_all_runs_ ? FindRun(profile_, row.run_id) : std::nullopt;
    points_.push_back(run ? Point{row.seconds, run->id, run->ordinal} : Point{row.seconds});
  }
}

std::optional<tables::RecordNumber> ExecutionSeries::NextRecord() {
  // A loop, because the scan of a run may turn out empty and the next run must then be tried. The
  // scan has to move on with the iterator below, since the next call starts from `begin` again.
  while (!scan_ || scan_->begin() == scan_->end()) {
    if (runs_.empty()) return std::nullopt;
    scan_ = ScanOf(profile_, TagId::RowsByRun, runs_.back(), line_);
    runs_.pop_back();
  }
  auto position = scan_->begin();
  const tables::RecordNumber record = (*position).record;
  ++position;
  return record;
}

}  // namespace zol::queries
