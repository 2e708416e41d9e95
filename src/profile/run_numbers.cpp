#include "profile/run_numbers.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace zol::profile {
namespace {

/// The method and the caller, ordered as the pair of signed ids is.
std::uint64_t KeyOf(const Run& run) {
  constexpr std::uint32_t kSign = 0x8000'0000;
  return std::uint64_t{static_cast<std::uint32_t>(run.method_id) ^ kSign} << 32 |
         (static_cast<std::uint32_t>(run.caller_id) ^ kSign);
}

}  // namespace

void RunNumbers::Close() {
  std::vector<Slot*> groups;
  groups.reserve(used_);
  for (Slot& slot : slots_) {
    if (slot.used) groups.push_back(&slot);
  }
  std::ranges::sort(groups, {}, &Slot::key);
  std::uint32_t method = 0;
  std::int32_t before = 0;
  for (Slot* group : groups) {
    const auto method_of_group = static_cast<std::uint32_t>(group->key >> 32);
    if (method_of_group != method) before = 0;
    method = method_of_group;
    before += std::exchange(group->value, before);
  }
}

RunNumbers::Slot& RunNumbers::Find(const Run& run) {
  if (2 * (used_ + 1) > slots_.size()) Grow();  // At most half the slots are used.
  return Place(KeyOf(run));
}

RunNumbers::Slot& RunNumbers::Place(std::uint64_t key) {
  const size_t mask = slots_.size() - 1;
  // Fibonacci hashing spreads the neighbouring ids of a method over the whole table.
  const int shift = 64 - std::countr_zero(slots_.size());
  for (size_t at = (key * 0x9E37'79B9'7F4A'7C15) >> shift;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (!slot.used) {
      ++used_;
      slot = {.key = key, .used = true};
      return slot;
    }
    if (slot.key == key) return slot;
  }
}

void RunNumbers::Grow() {
  const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(2 * slots_.size()));
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.used) Place(slot.key).value = slot.value;
  }
}

}  // namespace zol::profile
