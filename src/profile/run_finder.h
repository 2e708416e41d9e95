#pragma once

#include <deque>
#include <vector>

#include "profile/id_map.h"
#include "profile/profile.h"

namespace zol::profile {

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

  /// Keeps the runs, with the kinds of their methods, and their totals.
  explicit RunFinder(const Methods& methods) : keeps_runs_(true) {
    for (const Method& method : methods) kinds_[method.id] = method.kind;
    Record({.parent_id = kNone, .kind = NodeKind::Root, .first_row = kNone, .calling_row = kNone});
  }

  /// Only tells which run each row belongs to.
  RunFinder() : keeps_runs_(false) { Record({}); }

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
    if (current_.totals) {
      current_.totals->seconds += row.seconds;
      ++current_.totals->rows;
    }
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
    const RunId id = current_.id == kRoot ? 1 : static_cast<RunId>(records_ + 1);
    Record({.parent_id = caller.run,
            .id = id,
            .kind = kinds_.Get(row.method_id),
            .method_id = row.method_id,
            .first_row = row.id,
            .calling_row = caller.row,
            .depth = row.depth,
            .caller_id = caller.method});
    current_ = {id, row.method_id, row.line, caller, keeps_runs_ ? &totals_.back() : nullptr};
    levels_[row.depth] = current_;
    depth_ = row.depth;
  }

  void Record(const Run& run) {
    ++records_;
    if (!keeps_runs_) return;
    new_runs_.push_back(run);
    totals_.emplace_back();
  }

  const bool keeps_runs_;
  size_t records_ = 0;
  IdMap<NodeKind> kinds_;
  IdMap<Level> levels_;  ///< By depth: the run that began there last.
  Level current_;
  std::int32_t depth_ = 0;
  std::vector<Run> new_runs_;
  std::deque<Totals> totals_;  ///< By record. Growing leaves its elements where they are.
};

}  // namespace zol::profile
