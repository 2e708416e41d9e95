/*
 * Gathers the records of a profile: its most executed line, slowest execution, most called method
 * and slowest run, along with node counts per kind, depths and total time. Three of the records
 * come from tags scanned from the greatest key down, so they read just the top entries; the
 * slowest execution takes a parallel pass over the whole log. GatherStatistics runs the steps in
 * turn and sets the status text before each record. Where there is nothing to rank, a step returns
 * an empty Record, whose key is unset.
 */
#include "queries/statistics.h"

#include <map>

#include "profile/blocks.h"
#include "profile/source_tree.h"

namespace zol::queries {
namespace {

using Kind = HitKey::Kind;
using profile::LogRow;
using profile::Profile;
using profile::TagId;
using Record = Statistics::Record;

tables::TagScan GreatestFirst(const Profile& profile, TagId tag) {
  return profile.tags.at(tag).Scan({}, tables::Direction::Descending);
}

std::vector<Statistics::KindCount> CountKinds(const Profile& profile, const core::Texts& texts) {
  // The ordered map puts the kinds in ascending order of their number, which is the order of the
  // result.
  std::map<profile::NodeKind, std::int32_t> counts;
  for (const profile::SourceNode& node : profile.source_tree) ++counts[node.kind];
  // The root was counted along with the rest but is not reported; with an empty tree this erases
  // nothing.
  counts.erase(profile::NodeKind::Root);
  std::vector<Statistics::KindCount> kinds;
  kinds.reserve(counts.size());
  for (const auto& [kind, nodes] : counts) {
    kinds.push_back({kind, texts.ReadString(profile::CaptionOf(kind)), nodes});
  }
  return kinds;
}

Record MostExecutedLine(const Profile& profile) {
  // Returns in its first pass: the loop takes the top entry and falls through when the tag is
  // empty.
  for (const tables::IndexEntry entry : GreatestFirst(profile, TagId::LinesByHits)) {
    const profile::SourceLine line = profile.source_lines[entry.record];
    return {.key = HitKey{Kind::Line, line.method_id, line.line},
            .method_name = MethodName(profile, line.method_id),
            .line_text = LineText(profile, line.method_id, line.line),
            .count = line.hits};
  }
  return {};
}

/// One pass over the log takes a fraction of the time that sorting it for a tag would.
Record SlowestExecution(const Profile& profile, core::LongOperation& operation) {
  std::optional<LogRow> slowest;
  profile::ForEachBlockInParallel<LogRow>(
      profile.log_rows.size(), operation,
      [&](tables::RecordNumber first, size_t count, LogRow& of_block) {
        // Taken without a look at the count, so a block must hold at least one row.
        of_block = profile.log_rows[first];
        for (size_t i = 1; i < count; ++i) {
          const LogRow row = profile.log_rows[first + i];
          // With >= the later of equals wins: 2.0, 5.0, 5.0 gives the third row.
          if (row.seconds >= of_block.seconds) of_block = row;
        }
      },
      [&](const LogRow& row) {
        // Keeps the last of equals across blocks as long as these arrive in log order. It writes a
        // shared variable without a lock, so merges must not overlap.
        if (!slowest || row.seconds >= slowest->seconds) slowest = row;
      });
  if (!slowest) return {};
  return {.key = HitKey{Kind::Execution, slowest->id, slowest->line},
          .method_name = MethodName(profile, slowest->method_id),
          .line_text = LineText(profile, slowest->method_id, slowest->line),
          .seconds = slowest->seconds};
}

Record MostCalledMethod(const Profile& profile) {
  for (const tables::IndexEntry entry : GreatestFirst(profile, TagId::MethodsByRuns)) {
    const profile::Method method = profile.methods[entry.record];
    return {.key = HitKey{Kind::Method, method.id},
            .method_name = MethodName(profile, method.id),
            .count = method.runs};
  }
  return {};
}

Record SlowestRun(const Profile& profile) {
  // The order of the tag does not settle ties, so the scan goes on while the rounded times are
  // equal and keeps the highest id. Runs 3 and 8 with 1.2000001 and 1.2000004 seconds both count
  // as 1.2, and run 8 is chosen.
  std::optional<profile::Run> slowest;
  for (const tables::IndexEntry entry : GreatestFirst(profile, TagId::RunsByTime)) {
    const profile::Run run = profile.call_tree[entry.record];
    // The tag tells apart sums that are the same number of microseconds.
    if (slowest && RoundToSix(run.seconds) < RoundToSix(slowest->seconds)) break;
    // The root is passed over without ending the scan, even when it heads the tag.
    if (run.id != profile::kRoot && (!slowest || run.id > slowest->id)) slowest = run;
  }
  if (!slowest) return {};
  return {.key = HitKey{Kind::Run, slowest->id},
          .method_name = MethodName(profile, slowest->method_id),
          .seconds = RoundToSix(slowest->seconds)};
}

}  // namespace

Statistics GatherStatistics(Queries& queries, core::Services& services) {
  const Profile& profile = queries.profile();
  const core::Texts& texts = services.texts;
  // The total is the number of log rows because SlowestExecution, which walks them, is the one
  // step that is given the operation.
  core::LongOperation operation(services, texts.ReadString(Text::XXF000_valDtl_RS_ReadSource),
                                {.total = profile.log_rows.size(), .timed = false});
  // The output log times the steps under the name of the window's routine.
  const auto timed = [&](const char* step, const std::function<void()>& work) {
    services.log.NoteTime(std::string("Refresh_Statistics ") + step + " ", work);
  };
  Statistics statistics;
  timed("Sources", [&] { statistics.kinds = CountKinds(profile, texts); });
  operation.SetText(texts.ReadString(Text::XXF000_valDtl_RS_MaxCallRow));
  timed("Most called row", [&] { statistics.most_executed_line = MostExecutedLine(profile); });
  operation.SetText(texts.ReadString(Text::XXF000_valDtl_RS_MaxBusyRow));
  statistics.slowest_execution = SlowestExecution(profile, operation);
  operation.SetText(texts.ReadString(Text::XXF000_valDtl_RS_MaxCallMP));
  timed("Most called M/P", [&] { statistics.most_called_method = MostCalledMethod(profile); });
  operation.SetText(texts.ReadString(Text::XXF000_valDtl_RS_MaxBusyMP));
  timed("Most time consumed M/P", [&] { statistics.slowest_run = SlowestRun(profile); });
  // A profile without depths reports a default range.
  statistics.depths = profile.depths.value_or(profile::DepthRange{});
  statistics.total_time = queries.GetMaxTime();
  return statistics;
}

}  // namespace zol::queries
