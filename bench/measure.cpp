// measure run.zoi run.zol run.log empty/out.zoi crowded/out.zoi
//
// Times what no command line reaches, on the export of make_log's log, and prints a line for each:
// seconds, the most yardsticks allowed, and a name. Each figure is the least of three tries, and
// no try finds an answer of an earlier one. The last two exports are one, alone in its folder and
// among many files.

#include "app/application.h"
#include "app/console_feedback.h"
#include "figures.h"
#include "import/read_log.h"
#include "profile/find.h"
#include "profilefiles/open.h"
#include "queries/exports.h"
#include "queries/search.h"
#include "queries/trees.h"

namespace {

using namespace zol;
using namespace zol::queries;
using bench::Time;

// Drops whatever the tree filler reports, so a figure holds the filler's own work and no painting.
// IsSelected answers false for every node.
class NoView : public TreeView {
  void Add(profile::NodeId, TreeItem, std::optional<NodeKey>) override {}
  void Remove(NodeKey) override {}
  void SetImage(profile::NodeId, Image) override {}
  void Select(profile::NodeId) override {}
  bool IsSelected(profile::NodeId) const override { return false; }
  void Click(profile::NodeId) override {}
};

// Passes a profile through, and ends the process with status 1 when there is none. Time prints
// after its last try, so a failed open leaves no figure for that step, while the lines of earlier
// steps stay printed.
std::unique_ptr<profile::Profile> OrExit(std::unique_ptr<profile::Profile> profile) {
  if (!profile) std::exit(1);
  return profile;
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 6) return 1;
  app::ConsoleFeedback feedback;
  app::Application application(feedback);
  core::Services& services = application.services;
  Time("Open a .zoi", 0.02, [&] { OrExit(profilefiles::Open(argv[1], services)); });
  Time("Open it alone in its folder", 0, [&] { OrExit(profilefiles::Open(argv[4], services)); });
  Time("Open it from 100,000 files", 0, [&] { OrExit(profilefiles::Open(argv[5], services)); });
  Time("Import", 0, [&] { OrExit(import::ReadLog(argv[3], services)); });
  Time("Open a .zol", 0, [&] { OrExit(profilefiles::Open(argv[2], services)); });

  // Opened once, outside any timing, and shared by all the figures below.
  const auto profile = OrExit(profilefiles::Open(argv[1], services));
  // Makes new Queries inside the timed work, so a try can't profit from what an earlier try's
  // Queries kept. The cost of making them is therefore part of each figure.
  const auto measure = [&](const char* name, double target, auto work) {
    Time(name, target, [&] {
      Queries queries(*profile, services);
      work(queries);
    });
  };
  // `at` and the `value` calls below throw when the profile lacks the expected method or run. The
  // handler at the end of main then reports it and returns 1, before any of the figures on queries
  // is printed.
  const auto hot = SearchNames(*profile, "routine0000", services).at(0).id;
  const profile::Run top = FindRun(*profile, 1).value();
  Queries first(*profile, services);
  // The count doubles as the number of the last run: with 500 calls from the top method, run 500
  // is the last sibling, the farthest to reach by counting.
  const auto calls = first.CountCalls(hot, top.method_id);
  const profile::Run last = first.NumberedRun(hot, top.method_id, calls).value();
  const auto line = FindRow(*profile, last.first_row).value().line;
  const auto from_top = SnapshotKey::FromCaller(hot, top.method_id);
  // The result is dropped. Asking here keeps this work out of "Series of executions", which goes
  // to the same `first`.
  first.SnapshotOf(from_top);

  // View and filler are made anew in each try, so Locate starts from a closed tree. The Queries
  // that `measure` hands over go unused.
  measure("Locate the last sibling, then a page", 0.01, [&](Queries&) {
    NoView view;
    CallTreeFiller tree(*profile, services, view);
    tree.Locate(last.first_row);
    tree.Expand({top.id});
  });
  measure("Callers", 0.01, [&](Queries& q) { q.CallersOf(hot); });
  measure("Lines of all runs", 0.01, [&](Queries& q) { q.SnapshotOf(SnapshotKey::AllRuns(hot)); });
  measure("Lines from one caller", 0.01, [&](Queries& q) { q.SnapshotOf(from_top); });
  measure("Lines of the top run", 0.01, [&](Queries& q) { q.SnapshotOf(SnapshotKey::OneRun(1)); });
  // Unlike its neighbours, this asks `first` and not the new Queries, so it times the series
  // alone, without the snapshot taken above.
  measure("Series of executions", 0.01,
          [&](Queries&) { first.ExecutionSeriesOf(from_top, line).ReadMore(1000); });
  measure("Series of runs", 0.01, [&](Queries& q) { q.RunSeriesOf(hot, kAllCallers); });
  measure("The n-th run", 0.01, [&](Queries& q) { q.NumberedRun(hot, top.method_id, calls); });
  measure("Calling line", 0.01, [&](Queries&) { FindCallingLine(*profile, last.first_row); });
  measure("Callees of a line", 0.01, [&](Queries& q) { q.CalleesOf(top.id, 2); });
  measure("Statistics", 0.2, [&](Queries& q) { GatherStatistics(q, services); });
  // The criteria are built outside the timed work. Capturing them by reference is enough, because
  // `measure` has run all its tries before it returns.
  for (const bool summarize : {false, true}) {
    std::vector<Criterion> criteria;
    criteria.reserve(kMeasures.size());
    for (const Measure what : kMeasures) {
      criteria.push_back({.measure = what, .chosen = true, .from = 0, .summarize = summarize});
    }
    measure(summarize ? "Analysis, summarized" : "Analysis", 0.2,
            [&](Queries& q) { Analyze(q, criteria, services); });
  }
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
