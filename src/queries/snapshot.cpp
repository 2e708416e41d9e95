/*
 * Gathers the times of each source line of a method, over all its runs, those from one caller, or
 * a single run. `TakeSnapshot` settles the method first, has one of two readers fill each line
 * from the log, adds the lines up in order and works out the shares last. A `RunSet`, built
 * beforehand, tells which log rows belong to the caller.
 */
#include "queries/snapshot.h"

#include "platform/parallel.h"
#include "profile/find.h"
#include "queries/hits.h"

namespace zol::queries {
namespace {

using Kind = SnapshotKey::Kind;
using profile::LogRow;
using profile::Profile;
using profile::TagId;

void AddRowsOfRun(const Profile& profile, profile::RunId run, LineStatistics& line) {
  for (const tables::IndexEntry entry : ScanOf(profile, TagId::RowsByRun, run, line.line)) {
    const LogRow row = profile.log_rows[entry.record];
    if (line.executions.count == 0) line.first = row.seconds;
    line.executions.Add(row.seconds);
    // A deeper next row means that this execution entered another run. Once one execution has
    // shown that, the later ones are not checked.
    if (!line.calls && entry.record < profile.log_rows.size()) {
      const LogRow next = profile.log_rows[entry.record + 1];
      line.calls = next.depth > row.depth && next.run_id != profile::kRoot;
    }
  }
}

/// `runs` narrows them to those of one caller.
void AddRowsOfMethod(const Profile& profile, profile::MethodId method,
                     const std::optional<RunSet>& runs, LineStatistics& line) {
  bool has_first = false;
  for (const tables::IndexEntry entry : ScanOf(profile, TagId::RowsByLine, method, line.line)) {
    const LogRow row = profile.log_rows[entry.record];
    if (runs && !runs->Contains(row.run_id)) continue;
    line.executions.Add(row.seconds);
    // With a caller, the first time is that of the set's first run, even when a row of another of
    // its runs comes earlier in the scan. It stays unset when that run never reached the line.
    if (!has_first && (!runs || row.run_id == runs->first())) {
      line.first = row.seconds;
      has_first = true;
    }
  }
}

}  // namespace

const LineStatistics* Snapshot::Find(std::int32_t line) const {
  const auto found = std::ranges::lower_bound(lines, line, {}, &LineStatistics::line);
  return found != lines.end() && found->line == line ? &*found : nullptr;
}

Snapshot TakeSnapshot(const Profile& profile, SnapshotKey key, double total_time,
                      core::Services& services) {
  Snapshot snapshot{.method_id = key.id};
  if (key.kind == Kind::OneRun) {
    const auto run = FindRun(profile, key.id);
    snapshot.method_id = run ? run->method_id : profile::kNone;
  }
  // An unknown run ends up here too and gives a snapshot without lines.
  if (snapshot.method_id == profile::kNone) return snapshot;

  core::LongOperation operation(services,
                                services.texts.ReadString(Text::XXF000_valDtl_GenLineStatistics) +
                                    " (" + MethodName(profile, snapshot.method_id) + ")",
                                {});
  const auto records = RecordsOf(profile, TagId::LinesByMethod, snapshot.method_id);
  std::optional<RunSet> runs;
  if (key.kind == Kind::FromCaller) runs.emplace(profile, key.id, key.caller);

  // The first function writes only to the line it is given and merely reads the set of runs. The
  // sum and the list are changed in the second one, which takes the lines in order.
  platform::RunInOrder<LineStatistics>(
      records.size(),
      [&](size_t index, LineStatistics& line) {
        const profile::SourceLine source = profile.source_lines[records[index]];
        line = {.line = source.line, .statement_line = source.statement_line, .text = source.text};
        if (key.kind == Kind::OneRun) return AddRowsOfRun(profile, key.id, line);
        AddRowsOfMethod(profile, key.id, runs, line);
      },
      [&](size_t, LineStatistics& line) {
        snapshot.seconds += line.executions.total;
        snapshot.lines.push_back(std::move(line));
        return operation.Step();
      });
  // The shares need the finished sum. Lines of 1 and 3 seconds get 25 and 75 percent, and in a
  // profile of 8 seconds the snapshot gets 50.
  for (LineStatistics& line : snapshot.lines) {
    line.percent = Percent(line.executions.total, snapshot.seconds);
  }
  snapshot.percent = Percent(snapshot.seconds, total_time);
  return snapshot;
}

// The set is indexed by run id, with one slot more than there are runs, so that ids up to their
// number fit. With 4 runs there are 5 slots, and an id of 7 extends them to 8.
RunSet::RunSet(const Profile& profile, profile::MethodId method, profile::MethodId caller)
    : members_(profile.call_tree.size() + size_t{1}) {
  for (const tables::IndexEntry entry : ScanOf(profile, TagId::RunsByMethod, method, caller)) {
    const profile::RunId run = profile.call_tree[entry.record].id;
    // Ids up to the root are left out, so they are neither members nor the first run.
    if (run <= profile::kRoot) continue;
    if (first_ == profile::kNone) first_ = run;
    if (run >= std::ssize(members_)) members_.resize(run + size_t{1});
    members_[run] = true;
  }
}

}  // namespace zol::queries
