#include "profile/run_numbers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace zol::profile {
namespace {

using testing::ElementsAre;

/// The numbers of these runs, the first of which is the root.
std::vector<std::int32_t> Numbers(const std::vector<Run>& runs) {
  RunNumbers numbers;
  for (const Run& run : runs) numbers.Count(run);
  numbers.Close();
  std::vector<std::int32_t> result;
  for (const Run& run : runs) result.push_back(numbers.Next(run));
  return result;
}

std::vector<Run> RunsOf(const std::vector<std::pair<MethodId, MethodId>>& groups) {
  std::vector<Run> runs{{.id = kRoot}};
  for (const auto& [method, caller] : groups) {
    runs.push_back({.id = RunId(runs.size()), .method_id = method, .caller_id = caller});
  }
  return runs;
}

TEST(RunNumbersTest, EachMethodCountsByCallerThenAsItsRunsBegan) {
  // Method 7 from callers 2, 1, 2, -1, 1 and 0; method 8 from caller 1.
  const auto runs = RunsOf({{7, 2}, {7, 1}, {8, 1}, {7, 2}, {7, -1}, {7, 1}, {7, 0}});
  EXPECT_THAT(Numbers(runs), ElementsAre(0, 5, 3, 1, 6, 1, 4, 2));
}

TEST(RunNumbersTest, ManyGroupsAreCountedApart) {
  std::minstd_rand random;
  std::vector<std::pair<MethodId, MethodId>> groups;
  for (int i = 0; i < 50'000; ++i) {
    groups.emplace_back(1 + random() % 300, random() % 200);
  }
  const auto runs = RunsOf(groups);

  // Sorted by method and caller, in the order in which they began where those are equal.
  std::vector<size_t> order(runs.size() - 1);
  std::iota(order.begin(), order.end(), 1);
  std::ranges::stable_sort(order, {}, [&](size_t run) { return groups[run - 1]; });
  std::vector<std::int32_t> expected(runs.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const bool same_method = i > 0 && groups[order[i] - 1].first == groups[order[i - 1] - 1].first;
    expected[order[i]] = same_method ? expected[order[i - 1]] + 1 : 1;
  }
  EXPECT_EQ(Numbers(runs), expected);
}

}  // namespace
}  // namespace zol::profile
