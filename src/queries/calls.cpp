/*
 * Answers who called whom by scanning key ranges of the profile's indexes and reading the run
 * records they point to. Callers and the starts of runs come from `RunsByMethod`, callees and the
 * top-level sum from `RunsByParent`. The line of a call is found through the row that a run names
 * as its calling row. Nothing is kept between calls.
 */
#include "queries/calls.h"

#include <algorithm>

#include "profile/blocks.h"
#include "profile/find.h"
#include "profile/id_map.h"

namespace zol::queries {

using profile::MethodId;
using profile::Profile;
using profile::RowId;
using profile::Run;
using profile::TagId;
using tables::RecordNumber;

std::vector<Caller> FindCallers(const Profile& profile, MethodId method) {
  std::vector<Caller> callers;
  std::int32_t all_calls = 0;
  for (const tables::IndexEntry entry : ScanOf(profile, TagId::RunsByMethod, method)) {
    // The key holds the method and then its caller, so the entries of one caller are adjacent and
    // comparing with the last one is enough. Callers 2, 2 and 5 give counts of 2 and 1, and a sum
    // of 3 goes in front.
    const MethodId caller = tables::IntegerOfKey(entry.key.substr(sizeof method));
    if (callers.empty() || callers.back().id != caller) callers.push_back({caller, 0});
    ++callers.back().calls;
    ++all_calls;
  }
  if (all_calls > 1) callers.insert(callers.begin(), {kAllCallers, all_calls});
  return callers;
}

std::vector<RecordNumber> FindRunRecords(const Profile& profile, MethodId method, MethodId caller) {
  if (caller != kAllCallers) return RecordsOf(profile, TagId::RunsByMethod, method, caller);
  std::vector<RecordNumber> records = RecordsOf(profile, TagId::RunsByMethod, method);
  // Each caller's records ascend, and merging suits such stretches.
  std::ranges::stable_sort(records);
  return records;
}

std::vector<RowId> FindRunStarts(const Profile& profile, MethodId method, MethodId caller) {
  const std::vector<RecordNumber> records = FindRunRecords(profile, method, caller);
  std::vector<std::pair<std::int32_t, RowId>> places;  // The parent's ordinal and the first row.
  places.reserve(records.size());
  std::optional<Run> parent;
  for (const RecordNumber record : records) {
    const Run run = profile.call_tree[record];
    // The last parent is kept, so neighbouring runs with the same parent need one lookup. A run
    // whose parent is not found is left out, which can make the result shorter than the list of
    // records.
    if (!parent || parent->id != run.parent_id) parent = FindRun(profile, run.parent_id);
    if (parent) places.emplace_back(parent->ordinal, run.first_row);
  }
  // Pairs compare by the parent's ordinal and then by the first row: (2, 40) and (1, 90) give the
  // starts 90 and 40.
  if (!std::ranges::is_sorted(places)) std::ranges::stable_sort(places);
  std::vector<RowId> starts;
  starts.reserve(places.size());
  for (const auto& [ordinal, first_row] : places) starts.push_back(first_row);
  return starts;
}

std::vector<Callee> FindCallees(const Profile& profile, profile::RunId run, std::int32_t line,
                                core::LongOperation& operation) {
  const auto caller = FindRun(profile, run);
  if (!caller) return {};
  const std::vector<RecordNumber> children = RecordsOf(profile, TagId::RunsByParent, run);
  using Found = std::vector<std::pair<MethodId, Call>>;
  std::vector<Callee> callees;
  profile::IdMap<size_t> positions;  // In `callees`, from 1.
  profile::ForEachBlockInParallel<Found>(
      children.size(), operation,
      [&](RecordNumber first, size_t count, Found& found) {
        found.clear();
        // Record numbers start at 1 but the span at 0.
        for (const RecordNumber record : std::span(children).subspan(first - 1, count)) {
          const Run child = profile.call_tree[record];
          const auto row = FindRow(profile, child.calling_row);
          // The method is compared too, so that a row with the same line number in another method
          // does not count.
          if (row && row->line == line && row->method_id == caller->method_id) {
            found.push_back({child.method_id, {child.first_row, child.seconds}});
          }
        }
      },
      [&](const Found& found) {
        for (const auto& [method, call] : found) {
          size_t& position = positions[method];
          // A method not met before has position 0, which is why positions start at 1. Methods 8,
          // 3 and 8 make two callees, and the third call joins the first of them. Sorting makes
          // the positions stale, so it has to wait until all blocks are merged.
          if (position == 0) {
            callees.push_back({method});
            position = callees.size();
          }
          callees[position - 1].calls.push_back(call);
        }
      });
  std::ranges::sort(callees, {}, &Callee::method_id);
  return callees;
}

std::optional<RunLine> FindCallingLine(const Profile& profile, RowId first_row) {
  const auto run = FindRunStartingAt(profile, first_row);
  if (!run || run->parent_id == profile::kRoot) return std::nullopt;
  const auto caller = FindRun(profile, run->parent_id);
  const auto row = FindRow(profile, run->calling_row);
  // Either lookup can fail, and a line is of no use without the run it belongs to.
  if (!caller || !row) return std::nullopt;
  return RunLine{caller->first_row, row->line};
}

double SumTopLevel(const Profile& profile) {
  double seconds = 0;
  for (const tables::IndexEntry entry : ScanOf(profile, TagId::RunsByParent, profile::kRoot)) {
    seconds += profile.call_tree[entry.record].seconds;
  }
  return seconds;
}

}  // namespace zol::queries
