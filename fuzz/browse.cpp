/*
 * Walks a profile the way its windows and exports would and drops nearly all the answers, since
 * only the reading matters. Browse goes through the trees first, then the searches, then the
 * queries on methods and runs, and then the exports, with the repair of the call tree at the end.
 * One Queries object serves both the run queries and the exports. Visits to tables and tree nodes
 * are capped, so a large input can't make one pass very long.
 */
#include "browse.h"

#include "profile/call_tree.h"
#include "profilefiles/write_log.h"
#include "queries/exports.h"
#include "queries/search.h"
#include "queries/trees.h"

namespace zol::fuzz {
namespace {

using queries::NodeKey;
using queries::Queries;
using queries::SnapshotKey;

/// Of methods, runs and nodes. More would only slow the search down.
constexpr size_t kMostVisits = 12;

// Keeps the key of each node that the filler adds, so that BrowseTree can expand it later.
// Placeholders are left out. The list starts with one default key, the one from which BrowseTree
// begins.
struct ListView : queries::TreeView {
  void Add(profile::NodeId, queries::TreeItem item, std::optional<NodeKey>) override {
    if (item.key.role != NodeKey::Role::Placeholder) keys.push_back(item.key);
  }
  void Remove(NodeKey) override {}
  void SetImage(profile::NodeId, queries::Image) override {}
  void Select(profile::NodeId) override {}
  bool IsSelected(profile::NodeId) const override { return false; }
  void Click(profile::NodeId) override {}

  std::vector<NodeKey> keys{NodeKey{}};
};

// Records count from 1 and the last one is included: a table of 5 gives records 1 to 5, a table of
// 40 gives 1 to 12, an empty one none.
template <class Table, class Visit>
void VisitSome(const Table& table, Visit visit) {
  for (size_t record = 1; record <= std::min<size_t>(table.size(), kMostVisits); ++record) {
    visit(table[record]);
  }
}

/// Opens one tree from the top, and jumps into another that is still closed.
template <class Filler, class Table, class Row>
void BrowseTree(const profile::Profile& profile, const Table& targets, std::int32_t Row::*id,
                core::Services& services) {
  ListView view;
  Filler opened(profile, services, view);
  // The size is read again in each round, because Expand adds keys through the view: if the first
  // key brings 3 nodes, the loop goes on to 4 keys, and so down the tree until 12 are expanded.
  for (size_t i = 0; i < std::min(view.keys.size(), kMostVisits); ++i) opened.Expand(view.keys[i]);
  Filler closed(profile, services, view);
  VisitSome(targets, [&](const Row& row) { closed.Locate(row.*id); });
}

// Callees are asked for only with a OneRun key, because only there is `key.id` the id of a run;
// for the other kinds it is not what CalleesOf takes.
void BrowseLines(Queries& queries, SnapshotKey key) {
  queries.LineSeriesOf(key);
  for (const queries::LineStatistics& line : queries.SnapshotOf(key).lines) {
    queries.ExecutionSeriesOf(key, line.line).ReadMore(kMostVisits);
    if (key.kind == SnapshotKey::Kind::OneRun) queries.CalleesOf(key.id, line.line);
  }
}

void BrowseRuns(Queries& queries) {
  VisitSome(queries.profile().methods, [&](const profile::Method& method) {
    BrowseLines(queries, SnapshotKey::AllRuns(method.id));
    for (const queries::Caller& caller : queries.CallersOf(method.id)) {
      BrowseLines(queries, SnapshotKey::FromCaller(method.id, caller.id));
      queries.RunSeriesOf(method.id, caller.id);
      // The caller's count of calls serves as a run number, so this asks for the last run from
      // that caller.
      queries.NumberedRun(method.id, caller.id, caller.calls);
    }
  });
  VisitSome(queries.profile().call_tree, [&](const profile::Run& run) {
    BrowseLines(queries, SnapshotKey::OneRun(run.id));
    queries.NumberOf(run);
    queries::FindCallingLine(queries.profile(), run.first_row);
  });
}

// Logs and XML exports reuse their names, so a later export meets the file that an earlier one
// left.
void Export(Queries& queries, core::Services& services) {
  const profile::Profile& profile = queries.profile();
  profilefiles::CreateLog(profile, "out.log", services);
  profilefiles::CreateLogEx(profile, "out.log", services);
  ExportCallStack(queries, "out.xml", services);
  ExportStatistics(profile, GatherStatistics(queries, services), "out.xml", services);
  ExportAnalysis(profile, AnalyzeAll(queries, services), "out.xml", services);
}

}  // namespace

queries::Analysis AnalyzeAll(Queries& queries, core::Services& services) {
  std::vector<queries::Criterion> criteria;
  criteria.reserve(queries::kMeasures.size());
  for (const queries::Measure measure : queries::kMeasures) {
    // The number of log rows decides whether to summarize: 4 rows do, 5 don't. So different inputs
    // reach both ways, while the same input takes the same way each time.
    criteria.push_back({.measure = measure,
                        .chosen = true,
                        .from = 0,
                        .summarize = queries.profile().log_rows.size() % 2 == 0});
  }
  return Analyze(queries, criteria, services);
}

void Browse(profile::Profile& profile, core::Services& services) {
  BrowseTree<queries::SourceTreeFiller>(profile, profile.methods, &profile::Method::id, services);
  BrowseTree<queries::CallTreeFiller>(profile, profile.call_tree, &profile::Run::first_row,
                                      services);
  queries::SearchNames(profile, "c", services);
  queries::SearchText(profile, "1", /*only_executed=*/true, services);
  Queries queries(profile, services);
  BrowseRuns(queries);
  Export(queries, services);
  // Stays last because it may change the profile, and everything above should meet it as it was
  // read.
  profile::RepairCallTree(profile, services);
}

}  // namespace zol::fuzz
