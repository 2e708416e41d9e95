#include "profile/call_tree.h"

#include <deque>

#include "profile/blocks.h"
#include "profile/indexes.h"
#include "profile/run_finder.h"
#include "profile/totals.h"

namespace zol::profile {
namespace {

using tables::RecordNumber;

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
