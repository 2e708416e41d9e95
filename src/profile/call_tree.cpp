#include "profile/call_tree.h"

#include <deque>

#include "profile/blocks.h"
#include "profile/id_map.h"
#include "profile/indexes.h"
#include "profile/totals.h"

namespace zol::profile {
namespace {

using tables::RecordNumber;

/// Finds the runs in the rows of a log, taken in order.
///
/// The log marks neither calls nor returns, only each row's depth. A greater depth is a call. A
/// lesser one goes back to the run last seen at that depth, if that was one of the same method.
/// At the same depth, another method or the run's first line once more begins a new run.
class RunFinder {
 public:
  struct Totals {
    double seconds = 0;
    std::int32_t rows = 0;
  };

  explicit RunFinder(const Methods& methods) {
    for (const Method& method : methods) kinds_[method.id] = method.kind;
    Record({.parent_id = kNone, .kind = NodeKind::Root, .first_row = kNone, .calling_row = kNone});
  }

  /// The run that `row` belongs to.
  RunId Place(const LogRow& row) {
    if (current_.id == kRoot) {
      Begin(row, {});
      current_.start_line =
          0;  // The top of a log may be anywhere in its first run, even in a loop.
    } else if (row.depth > depth_) {
      Begin(row, {current_.id, row.id - 1, current_.method_id});
    } else if (row.depth < depth_) {
      ReturnOrBegin(row);
    } else if (row.method_id != current_.method_id || row.line == current_.start_line) {
      Begin(row, current_.caller);
    }
    current_.totals->seconds += row.seconds;
    ++current_.totals->rows;
    return current_.id;
  }

  /// The runs that began since this was last emptied, without their totals.
  std::vector<Run>& new_runs() { return new_runs_; }
  /// By record, once all rows are placed.
  std::deque<Totals> TakeTotals() { return std::move(totals_); }

 private:
  struct Caller {
    RunId run = kRoot;
    RowId row = 0;
    MethodId method = 0;
  };

  struct Level {
    RunId id = kRoot;
    MethodId method_id = 0;
    std::int32_t start_line = 0;
    Caller caller;
    Totals* totals = nullptr;
  };

  void ReturnOrBegin(const LogRow& row) {
    // Levels that a call or a return skipped keep what they held.
    const Level& level = levels_.Get(row.depth);
    if (level.id == kRoot || level.method_id != row.method_id) return Begin(row, level.caller);
    current_ = level;
    depth_ = row.depth;
  }

  void Begin(const LogRow& row, Caller caller) {
    // A run's id is its record number. Only the first, in record 2, is run 1; there is no run 2.
    const RunId id = current_.id == kRoot ? 1 : static_cast<RunId>(totals_.size() + 1);
    Record({.parent_id = caller.run,
            .id = id,
            .kind = kinds_.Get(row.method_id),
            .method_id = row.method_id,
            .first_row = row.id,
            .calling_row = caller.row,
            .depth = row.depth,
            .caller_id = caller.method});
    current_ = {id, row.method_id, row.line, caller, &totals_.back()};
    levels_[row.depth] = current_;
    depth_ = row.depth;
  }

  void Record(const Run& run) {
    new_runs_.push_back(run);
    totals_.emplace_back();
  }

  IdMap<NodeKind> kinds_;
  IdMap<Level> levels_;  ///< By depth: the run that began there last.
  Level current_;
  std::int32_t depth_ = 0;
  std::vector<Run> new_runs_;
  std::deque<Totals> totals_;  ///< By record. Growing leaves its elements where they are.
};

/// Stores the runs without their totals, which it returns by record, and gives each row its run.
std::deque<RunFinder::Totals> FindRuns(Profile& profile, core::Services& services) {
  core::LongOperation operation(
      services, services.texts.ReadString(Text::XXF000_valDtl_GenCallTree),
      {.total = profile.log_rows.size(),
       .shows_count = true,
       .cancellable = true,
       .timing_line = services.texts.ReadString(Text::XXLog_ReadLogS_CallTree)});
  RunFinder finder(profile.methods);
  std::vector<RunId> run_ids;
  ForEachBlock(profile.log_rows.size(), operation, [&](RecordNumber first, size_t count) {
    const bool cancelled = operation.cancelled();
    bool rows_change = false;
    run_ids.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const LogRow row = profile.log_rows[first + i];
      run_ids[i] = cancelled ? kRoot : finder.Place(row);
      rows_change |= run_ids[i] != row.run_id;
    }
    // The rows of a profile that was saved without its tree have their runs already.
    if (rows_change) {
      if (profile.tags.contains(TagId::RowsByRun)) DropLogIndex(profile, TagId::RowsByRun);
      profile.log_rows.Update(first, count, [&](RecordNumber record, LogRow& row) {
        row.run_id = run_ids[record - first];
      });
    }
    profile.call_tree.Append(finder.new_runs());
    finder.new_runs().clear();
  });
  return finder.TakeTotals();
}

}  // namespace

void GenerateCallTree(Profile& profile, core::Services& services) {
  DropIndex(profile, TableId::Methods);
  DropIndex(profile, TableId::CallTree);
  profile.call_tree.Alter([](tables::Table& table) { table.Clear(); });
  {
    // The totals go in as the runs are numbered, which saves writing the whole tree once more.
    const auto totals = FindRuns(profile, services);
    NumberRuns(profile, services, [&](RecordNumber record, Run& run) {
      run.seconds = totals[record - 1].seconds;
      run.rows = totals[record - 1].rows;
    });
  }

  CreateLogIndexes(profile, {TagId::RowsByRun}, services);
  CreateIndexes(profile, {TableId::CallTree}, services);
  TotalMethods(profile, services);
  profile.CountRecords();
}

bool RepairCallTree(Profile& profile, core::Services& services) {
  const std::string failure =
      services.texts.ReadString(Text::CallTreeNotRepaired, {{"%File%", profile.name().native()}});
  return core::RunOperation(services, profile.name(), failure, [&] {
    DropLogIndex(profile, TagId::RowsByRun);
    GenerateCallTree(profile, services);
  });
}

}  // namespace zol::profile
