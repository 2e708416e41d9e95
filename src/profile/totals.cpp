/*
 * Derives the totals of a profile from its finer records: log rows are summed into source lines,
 * and runs into methods, with the range of depths taken from the methods. NumberRuns gives the
 * runs their ordinals, and RepairRuns rebuilds the figures of the call tree from the log before it
 * numbers the runs and totals the methods again. Totals are gathered in memory in one pass and
 * written in a second, with the affected indexes dropped before the writing and created after it.
 */
#include "profile/totals.h"

#include <algorithm>
#include <span>
#include <utility>

#include "profile/blocks.h"
#include "profile/id_map.h"
#include "profile/indexes.h"
#include "profile/run_numbers.h"

namespace zol::profile {
namespace {

using tables::RecordNumber;

/// The sums of the lines that have a text.
class LineSums {
 public:
  struct Sum {
    std::int32_t line;
    std::int32_t hits = 0;
    double seconds = 0;
  };

  explicit LineSums(const SourceLines& lines) {
    std::vector<std::pair<MethodId, std::int32_t>> keys;
    for (const SourceLine& line : lines) keys.emplace_back(line.method_id, line.line);
    std::ranges::sort(keys);
    // The spans point into this vector, so it must never reallocate while it is filled. For the
    // same reason a copy of the object would still refer to the sums of the first.
    sums_.reserve(keys.size());
    for (const auto& [method_id, line] : keys) {
      sums_.push_back({line});
      std::span<Sum>& of_method = by_method_[method_id];
      of_method = std::span(sums_).last(of_method.size() + 1);
    }
  }

  Sum* Find(MethodId method_id, std::int32_t line) const {
    const std::span<Sum> sums = by_method_.Get(method_id);
    if (sums.empty()) return nullptr;
    // The lines of a method have no gaps as a rule, and then there is nothing to search.
    const size_t guess = std::int64_t{line} - sums.front().line;
    if (guess < sums.size() && sums[guess].line == line) return &sums[guess];
    const auto found = std::ranges::lower_bound(sums, line, {}, &Sum::line);
    return found != sums.end() && found->line == line ? &*found : nullptr;
  }

 private:
  std::vector<Sum> sums_;
  IdMap<std::span<Sum>> by_method_;
};

void SumLines(Profile& profile, core::Services& services) {
  core::LongOperation operation(
      services,
      UpdateText(services, Text::XXLog_UpdateSourceLines,
                 ColumnName<SourceLines>(&SourceLine::seconds)),
      {.total = std::uint64_t{profile.log_rows.size()} + profile.source_lines.size(),
       .timing_line = "XXT400 FILL XX316: %Time%"});
  const LineSums sums(profile.source_lines);
  ReadAll(profile.log_rows, operation, [&](const LogRow& row) {
    // Rows whose line has no text are left out of the sums.
    if (LineSums::Sum* sum = sums.Find(row.method_id, row.line)) {
      sum->seconds += row.seconds;
      ++sum->hits;
    }
  });
  UpdateAll(profile.source_lines, operation, [&](RecordNumber, SourceLine& line) {
    // Never null, since the constructor made a sum for each of these records.
    const LineSums::Sum* sum = sums.Find(line.method_id, line.line);
    line.seconds = sum->seconds;
    line.hits = sum->hits;
  });
}

void SumRuns(Profile& profile, core::Services& services) {
  struct Sum {
    double seconds = 0;
    std::int32_t runs = 0;
    DepthRange depths{};
  };
  core::LongOperation operation(
      services,
      UpdateText(services, Text::XXLog_UpdateMethods,
                 ColumnName<Methods>(&Method::seconds) + ", " + ColumnName<Methods>(&Method::runs)),
      {.total = std::uint64_t{profile.call_tree.size()} + profile.methods.size()});
  IdMap<Sum> sums;
  ReadAll(profile.call_tree, operation, [&](const Run& run) {
    Sum& sum = sums[run.method_id];
    // The first run sets both ends, so the initial value of the range takes no part in the result.
    if (sum.runs++ == 0) sum.depths = {run.depth, run.depth};
    sum.depths.Include({run.depth, run.depth});
    sum.seconds += run.seconds;
  });
  UpdateAll(profile.methods, operation, [&](RecordNumber, Method& method) {
    // A method without runs keeps the figures it has.
    if (const Sum& sum = sums.Get(method.id); sum.runs > 0) {
      method.seconds = sum.seconds;
      method.runs = sum.runs;
      method.min_depth = sum.depths.low;
      method.max_depth = sum.depths.high;
    }
  });
}

}  // namespace

void TotalSourceLines(Profile& profile, core::Services& services) {
  // Seconds and hits are keys of tags, so no index may be in place while they change.
  DropIndex(profile, TableId::SourceLines);
  SumLines(profile, services);
  CreateIndexes(profile, {TableId::SourceLines}, services);
}

void TotalMethods(Profile& profile, core::Services& services) {
  DropIndex(profile, TableId::Methods);
  SumRuns(profile, services);
  CreateIndexes(profile, {TableId::Methods}, services);
  CalculateDepths(profile);
}

void CalculateDepths(Profile& profile) {
  // Without methods the range stays unset.
  profile.depths.reset();
  for (const Method& method : profile.methods) {
    const DepthRange depths{method.min_depth, method.max_depth};
    if (!profile.depths) profile.depths = depths;
    profile.depths->Include(depths);
  }
}

void NumberRuns(Profile& profile, core::Services& services,
                const std::function<void(RecordNumber, Run&)>& complete) {
  core::LongOperation operation(
      services,
      UpdateText(services, Text::XXLog_UpdateCallTree, ColumnName<CallTree>(&Run::ordinal)),
      {.total = 2 * std::uint64_t{profile.call_tree.size()}});
  RunNumbers numbers;
  // Both passes must see the same groups. If a method has 2 runs under caller 1 and 3 under caller
  // 3, Close turns the counts into starts 0 and 2, and the runs under caller 3 get 3, 4 and 5.
  ReadAll(profile.call_tree, operation, [&](const Run& run) { numbers.Count(run); });
  numbers.Close();
  UpdateAll(profile.call_tree, operation, [&](RecordNumber record, Run& run) {
    // It runs before the number is taken and may fill in the run, but must leave the method and
    // caller as they were counted.
    if (complete) complete(record, run);
    run.ordinal = numbers.Next(run);
  });
}

void RepairRuns(Profile& profile, core::Services& services) {
  core::LongOperation operation(
      services,
      UpdateText(services, Text::XXLog_UpdateCallTree,
                 ColumnName<CallTree>(&Run::seconds) + "," + ColumnName<CallTree>(&Run::rows)),
      {.total = std::uint64_t{profile.log_rows.size()} + profile.call_tree.size()});
  struct Found {
    MethodId method_id = 0;
    RowId calling_row = 0;
    std::int32_t depth = 0;
    std::int32_t rows = 0;
    double seconds = 0;
  };
  IdMap<Found> runs;
  std::vector<LogRow> callers;  // The last row at each depth below the present one.
  // Rows as deep as this one or deeper are popped first, so the top is the latest row of a lesser
  // depth. With depths 1, 2, 2 the third row removes the second and finds the first as its caller.
  ReadAll(profile.log_rows, operation, [&](const LogRow& row) {
    while (!callers.empty() && callers.back().depth >= row.depth) callers.pop_back();
    Found& run = runs[row.run_id];
    // Only the first row of a run settles its depth and calling row; later rows just add to the
    // sums.
    if (run.rows++ == 0) {
      run.depth = row.depth;
      run.calling_row = callers.empty() ? 0 : callers.back().id;
    }
    run.seconds += row.seconds;
    callers.push_back(row);
  });

  DropIndex(profile, TableId::Methods);
  DropIndex(profile, TableId::CallTree);
  UpdateAll(profile.call_tree, operation, [&](RecordNumber, Run& run) {
    if (run.id == kRoot) {
      run.calling_row = kNone;
      return;
    }
    // Noted for the children, which read it below as their caller, so parents must stand before
    // them in the table. It also creates an entry for a run without log rows, which then gets
    // zeros.
    runs[run.id].method_id = run.method_id;
    const Found& found = runs.Get(run.id);
    run.seconds = found.seconds;
    run.rows = found.rows;
    run.depth = found.depth;
    if (run.calling_row == 0 && run.parent_id != kRoot) run.calling_row = found.calling_row;
    // The root returned above without noting a method, so runs directly under it get caller 0, the
    // top level.
    run.caller_id = runs.Get(run.parent_id).method_id;
  });
  // The numbering needs the callers of all runs, so it waits for the pass above to end.
  // TotalMethods sums the repaired seconds and depths and therefore comes last.
  NumberRuns(profile, services);
  CreateIndexes(profile, {TableId::CallTree}, services);
  TotalMethods(profile, services);
}

std::string UpdateText(const core::Services& services, Text text, const std::string& columns) {
  return services.texts.ReadString(text, {{"%FIELD%", columns}});
}

}  // namespace zol::profile
