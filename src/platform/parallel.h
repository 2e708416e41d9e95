#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace zol::platform {
namespace detail {

size_t SlotCount(size_t items);
bool RunInOrder(size_t items, const std::function<void(size_t)>& produce,
                const std::function<bool(size_t)>& consume);

}  // namespace detail

/// Works through items 0 to `items` - 1 on all cores and hands the results over in order.
///
/// `produce(item, slot)` runs on a worker thread and leaves its result in the slot. Where the
/// system gives fewer threads than cores, or none, the workers that started, or the calling
/// thread alone, do all the work, with the same results.
/// `consume(item, slot)` runs on the calling thread, item after item, and returns false to stop,
/// which is then the result. A few slots go round, so memory stays flat and buffers are reused: a
/// slot comes to `produce` as `consume` last left it. An exception from either ends the work and
/// reaches the caller.
template <class Slot, class Produce, class Consume>
bool RunInOrder(size_t items, Produce produce, Consume consume) {
  struct alignas(128) Apart {  // No two threads write to one cache line.
    Slot slot;
  };
  std::vector<Apart> slots(detail::SlotCount(items));
  return detail::RunInOrder(
      items, [&](size_t item) { produce(item, slots[item % slots.size()].slot); },
      [&](size_t item) { return consume(item, slots[item % slots.size()].slot); });
}

}  // namespace zol::platform
