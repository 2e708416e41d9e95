#pragma once

#include <cstdint>
#include <vector>

#include "profile/rows.h"

namespace zol::profile {

/// Numbers the runs of each method from 1: by calling method, and then as they began.
///
/// Every run is counted first, then each is numbered in the order in which the runs began. A group
/// is a method with one caller; a log of many lines has millions of them, so they live in one flat
/// table that a run finds with a single probe as a rule.
class RunNumbers {
 public:
  void Count(const Run& run) { ++Find(run).value; }

  /// Ends the counting: each group starts where the groups of its method with lesser callers end.
  void Close();

  /// The number of this run, which must be the next of its group; 0 for the root.
  std::int32_t Next(const Run& run) { return run.id == kRoot ? 0 : ++Find(run).value; }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::int32_t value = 0;  ///< While counting the runs of the group, then the last number given.
    bool used = false;
  };

  Slot& Find(const Run& run);
  Slot& Place(std::uint64_t key);
  void Grow();

  std::vector<Slot> slots_ = std::vector<Slot>(1 << 10);
  size_t used_ = 0;
};

}  // namespace zol::profile
