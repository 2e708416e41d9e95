#include "platform/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace zol::platform::detail {
namespace {

size_t WorkerCount(size_t items) {
  // One thread consumes all, so more workers than this would only hold more buffers.
  constexpr size_t kMostWorkers = 8;
  return std::min(items, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostWorkers));
}

class Pipeline {
 public:
  Pipeline(size_t items, const std::function<void(size_t)>& produce)
      : items_(items), produce_(produce), slots_(SlotCount(items)) {}

  ~Pipeline() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    slot_freed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  void Start() {
    while (workers_.size() < WorkerCount(items_)) workers_.emplace_back([this] { Work(); });
  }

  void WaitFor(size_t item) {
    SlotState& slot = slots_[item % slots_.size()];
    std::unique_lock lock(mutex_);
    slot_filled_.wait(lock, [&] { return slot.filled; });
    if (slot.failure) std::rethrow_exception(slot.failure);
  }

  void Release(size_t item) {
    const std::lock_guard lock(mutex_);
    slots_[item % slots_.size()].filled = false;
    ++consumed_;
    slot_freed_.notify_one();
  }

 private:
  struct SlotState {
    bool filled = false;
    std::exception_ptr failure;
  };

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      slot_freed_.wait(lock, [this] { return stopped_ || next_ < consumed_ + slots_.size(); });
      if (stopped_ || next_ == items_) return;
      const size_t item = next_++;
      lock.unlock();
      std::exception_ptr failure;
      try {
        produce_(item);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      slots_[item % slots_.size()] = {true, failure};
      if (item == consumed_) slot_filled_.notify_one();
    }
  }

  const size_t items_;
  const std::function<void(size_t)>& produce_;
  std::mutex mutex_;
  std::condition_variable slot_freed_;
  std::condition_variable slot_filled_;
  std::vector<SlotState> slots_;
  size_t next_ = 0;
  size_t consumed_ = 0;
  bool stopped_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

size_t SlotCount(size_t items) { return std::min(items, WorkerCount(items) + 4); }

bool RunInOrder(size_t items, const std::function<void(size_t)>& produce,
                const std::function<bool(size_t)>& consume) {
  if (items == 1) {
    produce(0);
    return consume(0);
  }
  Pipeline pipeline(items, produce);
  pipeline.Start();
  for (size_t item = 0; item < items; ++item) {
    pipeline.WaitFor(item);
    if (!consume(item)) return false;
    pipeline.Release(item);
  }
  return true;
}

}  // namespace zol::platform::detail
