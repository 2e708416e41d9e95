#include "platform/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace zol::platform::detail {
namespace {

size_t WorkerCount(size_t items) {
  // One thread consumes all, so more workers than this would only hold more buffers.
  constexpr size_t kMostWorkers = 8;
  return std::min(items, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostWorkers));
}

/// A worker's stack. Parsing, sorting, packing and counting keep their data on the heap: the
/// deepest of them, a sort of keys, used 15 KiB of its stack (its thread's own data included),
/// so this leaves room for more than ten times that. The default, the limit of the main
/// thread's stack, is 8 MiB or more, and eight of those may be more than a process is allowed.
constexpr size_t kWorkerStack = size_t{256} << 10;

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
    for (const pthread_t worker : workers_) pthread_join(worker, nullptr);
  }

  /// Starts as many workers as the system gives, up to one for each core, and returns how many.
  /// A thread that cannot start is no failure: those that did, or the caller alone, do its share.
  size_t Start() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return 0;
    pthread_attr_setstacksize(&attributes, kWorkerStack);
    while (workers_.size() < WorkerCount(items_)) {
      pthread_t worker{};
      if (pthread_create(&worker, &attributes, &Pipeline::RunWorker, this) != 0) break;
      workers_.push_back(worker);
    }
    pthread_attr_destroy(&attributes);
    return workers_.size();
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

  static void* RunWorker(void* pipeline) {
    static_cast<Pipeline*>(pipeline)->Work();
    return nullptr;
  }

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
  std::vector<pthread_t> workers_;
};

}  // namespace

size_t SlotCount(size_t items) { return std::min(items, WorkerCount(items) + 4); }

bool RunInOrder(size_t items, const std::function<void(size_t)>& produce,
                const std::function<bool(size_t)>& consume) {
  Pipeline pipeline(items, produce);
  if (items == 1 || pipeline.Start() == 0) {
    for (size_t item = 0; item < items; ++item) {
      produce(item);
      if (!consume(item)) return false;
    }
    return true;
  }
  for (size_t item = 0; item < items; ++item) {
    pipeline.WaitFor(item);
    if (!consume(item)) return false;
    pipeline.Release(item);
  }
  return true;
}

}  // namespace zol::platform::detail
