/*
 * Checks the figures of the queries against plain sums and sorts over the log rows. ImportRandom
 * supplies a large log with many equal times for the two comparisons, and the other tests use logs
 * of a few rows whose results can be followed by hand. Queries is built on the imported profile,
 * so each test imports first.
 */
#include <gmock/gmock.h>

#include <random>

#include "profile/find.h"
#include "queries/analysis.h"
#include "queries/search.h"
#include "queries/statistics.h"
#include "support/log_builder.h"

namespace zol::queries {
namespace {

using profile::LogRow;
using testing::ElementsAre;

struct NumbersTest : test::WithImport {
  /// Three procedures of four lines that call one another at random.
  void ImportRandom() {
    std::string source;
    for (const char* name : {"p0", "p1", "p2"}) {
      source += test::Crlf({std::string("PROCEDURE ") + name, "x=1", "y=2", "z=3", "ENDPROC"});
    }
    Write("app/main.prg", source);
    // The seed is fixed and mt19937 yields the same numbers everywhere, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::vector<int> stack;
    std::string log;
    for (int i = 0; i < 30'000; ++i) {
      // An empty stack must call, and six open runs may not call further, so the depths stay
      // between 1 and 6.
      const bool calls = stack.empty() || (stack.size() < 6 && random() % 2 == 0);
      if (calls) stack.push_back(random() % 3);
      log += "0.00" + std::to_string(1000 + random() % 50) + ",,p" + std::to_string(stack.back()) +
             "," + std::to_string(stack.back() * 5 + (calls ? 2 : 3 + random() % 2)) +
             ",c:\\app\\main.fxp," + std::to_string(stack.size()) + "\r\n";
      if (random() % 2 == 0) stack.pop_back();
    }
    Import(log);
  }

  profile::Run RunOf(const LogRow& row) { return FindRun(*imported, row.run_id).value(); }
};

TEST_F(NumbersTest, LinesAndSeriesAgreeWithANaiveSum) {
  ImportRandom();
  Queries queries(*imported, services);
  std::map<std::pair<SnapshotKey, int>, std::vector<LogRow>> groups;
  for (const LogRow& row : imported->log_rows) {
    // A row counts in up to three groups: all runs of its method, the runs from the same caller,
    // and its own run. The last is limited to low run ids to keep the test short.
    groups[{SnapshotKey::AllRuns(row.method_id), row.line}].push_back(row);
    groups[{SnapshotKey::FromCaller(row.method_id, RunOf(row).caller_id), row.line}].push_back(row);
    if (row.run_id < 50) groups[{SnapshotKey::OneRun(row.run_id), row.line}].push_back(row);
  }
  for (auto& [where, rows] : groups) {
    const auto [key, number] = where;
    if (key.kind == SnapshotKey::Kind::FromCaller) {
      // The series from one caller goes run by run, while the rows were gathered in the order of
      // the log. A stable sort keeps that order within a run.
      std::ranges::stable_sort(rows, {}, &LogRow::run_id);
    }
    std::vector<double> times;
    for (const LogRow& row : rows) times.push_back(row.seconds);
    const LineStatistics* line = queries.SnapshotOf(key).Find(number);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->executions.count, rows.size());
    // The query may add in another order, which changes the last digits of a floating-point sum.
    // The longest time is one of the values and must match exactly.
    EXPECT_NEAR(line->executions.total, std::accumulate(times.begin(), times.end(), 0.0), 1e-9);
    EXPECT_EQ(line->executions.longest, std::ranges::max(times));
    if (key.kind != SnapshotKey::Kind::FromCaller) {
      EXPECT_EQ(line->first, times.front());
    }
    if (key.kind == SnapshotKey::Kind::OneRun) {
      EXPECT_EQ(line->calls, !queries.CalleesOf(key.id, number).empty());
    }
    ExecutionSeries series = queries.ExecutionSeriesOf(key, number);
    // Reads in pages and never stops short: 1300 rows take three reads. With 1200 the third finds
    // nothing left and must add nothing.
    for (size_t read = 0; read <= rows.size(); read += 600) series.ReadMore(600);
    EXPECT_TRUE(std::ranges::equal(series.points(), times, {}, &ExecutionSeries::Point::seconds));
  }

  std::map<std::pair<int, int>, int> calls;
  for (const profile::Run& run : imported->call_tree) {
    // The root is no call and would add a count for a method that nobody called.
    if (run.id != profile::kRoot) ++calls[{run.method_id, run.caller_id}];
  }
  for (const auto& [pair, count] : calls) {
    EXPECT_EQ(queries.CountCalls(pair.first, pair.second), count);
    EXPECT_EQ(queries.RunSeriesOf(pair.first, pair.second).summary.count, count);
  }
}

TEST_F(NumbersTest, AnalysisAndStatisticsAgreeWithANaiveSort) {
  ImportRandom();
  Queries queries(*imported, services);
  auto rows = test::Each(imported->log_rows, [](LogRow row) { return row; });
  std::map<std::pair<int, int>, double> sums;
  for (const LogRow& row : rows) sums[{row.run_id, row.line}] += row.seconds;
  // Being stable, this leaves the latest of the equally slow rows at the back, and that is the one
  // the statistics must name.
  std::ranges::stable_sort(rows, {}, &LogRow::seconds);
  EXPECT_EQ(GatherStatistics(queries, services).slowest_execution.key->id, rows.back().id);

  std::ranges::sort(rows, {}, [](const LogRow& row) {
    // Slowest first, then by method, line and row. The row id is unique, so no two rows tie and
    // the order is fully determined.
    return std::tuple(-row.seconds, row.method_id, row.line, row.id);
  });
  const Analysis analysis = Analyze(
      queries,
      {{.chosen = true, .from = 0, .first_count = 900},
       {.chosen = true, .from = 0.00205, .only_first = false, .summarize = true},
       {.measure = Measure::MethodTime, .chosen = true, .interval = Interval::Below, .from = 1e-6}},
      services);
  ASSERT_EQ(analysis[0].size, 900);
  for (size_t i = 0; i < 900; ++i) ASSERT_EQ(analysis[0].hit(i).key.id, rows[i].id);
  // Times are whole microseconds, so a sum is 0.002050 or at least 0.002051. The bound halfway
  // keeps rounding from counting the former as above 0.00205.
  EXPECT_EQ(analysis[1].size,
            std::ranges::count_if(sums, [](const auto& sum) { return sum.second > 0.0020505; }));
  // Numbers run on across the criteria: 900 hits of the first, then 901.
  EXPECT_EQ(analysis[1].hit(0).number, 901);
  EXPECT_EQ(analysis[2].size, 0) << "the root is no hit";
}

TEST_F(NumbersTest, TheRunsUnderOneCallerAreCountedInTheOrderOfItsOwnRuns) {
  // Method 3, "mid", calls method 4. It is first called by method 2 and only then by method 1.
  Import(test::LogOf("a:1:1 b:1:2 mid:1:3 leaf:1:4 a:2:1 mid:5:2 leaf:1:3 leaf:1:3"));
  Queries queries(*imported, services);
  // Rows 7 and 8 come before row 4, because the run of mid under method 1 is placed before the one
  // under method 2, although it was logged later.
  EXPECT_THAT(FindRunStarts(*imported, 4, 3), ElementsAre(7, 8, 4));
  EXPECT_EQ(queries.NumberOf(queries.NumberedRun(4, 3, 3).value()), 3);
  // Numbers start at 1, so with three runs both 0 and 4 find none.
  EXPECT_FALSE(queries.NumberedRun(4, 3, 0) || queries.NumberedRun(4, 3, 4));
  EXPECT_THAT(queries.CallersOf(3),
              ElementsAre(Caller{kAllCallers, 2}, Caller{1, 1}, Caller{2, 1}));
  EXPECT_EQ(FindCallingLine(*imported, 8), (RunLine{6, 5}));
  EXPECT_FALSE(FindCallingLine(*imported, 1));
}

TEST_F(NumbersTest, ARunLoggedFromMidLoopStartsAtItsFirstRowAndAnEmptyProfileHasNoRecords) {
  Import(test::LogOf("a:5:1 a:3:1"));
  EXPECT_EQ(TargetOf(*imported, HitKey::Parse("RT_2_3").value()),
            (JumpTarget{JumpTarget::Page::Calls, 1, 3}));
  Queries queries(Import(""), services);
  const Statistics statistics = GatherStatistics(queries, services);
  EXPECT_FALSE(statistics.slowest_run.key || statistics.slowest_execution.key);
}

TEST_F(NumbersTest, ASearchKnowsAContinuedStatementByItsLastLine) {
  Write("app/main.prg", test::Crlf({"x = Total + ;", "  1", "y = total"}));
  Import(test::LogOf("main:2:1"));
  EXPECT_EQ(SearchText(*imported, "TOTAL", false, services).size(), 2);
  EXPECT_THAT(SearchText(*imported, "TOTAL", true, services),
              ElementsAre(HitKey{HitKey::Kind::Line, 1, 1}));
  // Blanks around the text and its case are ignored, and a name must begin with it.
  EXPECT_EQ(SearchNames(*imported, " MA ", services).size(), 1);
  EXPECT_EQ(SearchNames(*imported, "ain", services).size(), 0);
}

}  // namespace
}  // namespace zol::queries
