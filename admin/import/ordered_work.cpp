/*
 * Spreads items over worker threads while the calling thread takes the results in index order.
 * Workers claim the next index under the mutex, run `work` with it unlocked, and record the item
 * as done or failed. The calling thread waits for each item in turn, takes it or rethrows its
 * failure, then advances `taken_`, which makes room for workers to claim more. Whatever taking
 * ends in, the workers are stopped and joined before it leaves `run`.
 */
#include "admin/import/ordered_work.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace gagwire::admin {
namespace {

class OrderedWork final {
 public:
  OrderedWork(std::size_t count, std::size_t ahead, const std::function<void(std::size_t)>& work,
              const std::function<void(std::size_t)>& take)
      : count_(count),
        ahead_(std::max<std::size_t>(ahead, 1)),
        work_(work),
        take_(take),
        items_(count) {}

  void run(unsigned most_workers) {
    std::vector<std::thread> workers;
    try {
      for (unsigned k = 0; k < most_workers; ++k) workers.emplace_back([this] { work_items(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for do the same work.
    }
    if (workers.empty()) {
      run_here();
      return;
    }
    std::exception_ptr failure;
    try {
      take_items();
    } catch (...) {
      failure = std::current_exception();
    }
    // Workers waiting for room would never end once taking has failed, so they are told to stop
    // before the join. One in the middle of an item finishes it first.
    stop();
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
  }

  void run_here() {
    for (std::size_t k = 0; k < count_; ++k) {
      work_(k);
      take_(k);
    }
  }

 private:
  struct Item {
    bool done = false;
    std::exception_ptr failure;
  };

  void work_items() {
    for (;;) {
      std::size_t k;
      {
        std::unique_lock lock(mutex_);
        // With `ahead_` 4 and nothing taken, items 0 to 3 may begin; item 4 waits until item 0 is
        // taken.
        room_.wait(lock, [&] { return stopping_ || next_ == count_ || next_ < taken_ + ahead_; });
        if (stopping_ || next_ == count_) return;
        k = next_++;
      }
      std::exception_ptr failure;
      try {
        work_(k);
      } catch (...) {
        failure = std::current_exception();
      }
      std::lock_guard lock(mutex_);
      items_[k] = {true, failure};
      // An item finished before its turn needs no wake: the taking thread checks `done` under the
      // mutex before it sleeps.
      if (k == taken_) worked_.notify_one();
    }
  }

  void take_items() {
    for (std::size_t k = 0; k < count_; ++k) {
      {
        std::unique_lock lock(mutex_);
        worked_.wait(lock, [&] { return items_[k].done; });
        // Unwinding releases the lock before `run` catches this, so `stop` can lock the mutex.
        if (items_[k].failure) std::rethrow_exception(items_[k].failure);
      }
      take_(k);
      std::lock_guard lock(mutex_);
      taken_ = k + 1;
      room_.notify_all();
    }
  }

  void stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    room_.notify_all();
  }

  const std::size_t count_;
  const std::size_t ahead_;
  // Held by reference, so the caller's functions must outlive this object.
  const std::function<void(std::size_t)>& work_;
  const std::function<void(std::size_t)>& take_;
  std::mutex mutex_;
  std::condition_variable room_;    // for the workers: an item may be begun
  std::condition_variable worked_;  // for the taking thread: its next item is worked
  std::vector<Item> items_;
  std::size_t next_ = 0;   // the first item no worker has begun
  std::size_t taken_ = 0;  // items taken
  bool stopping_ = false;
};

}  // namespace

void work_in_order(std::size_t count, std::size_t ahead,
                   const std::function<void(std::size_t)>& work,
                   const std::function<void(std::size_t)>& take, unsigned most_workers) {
  // A processor of its own for each worker and one for the taking thread;
  // a host that cannot tell how many it has gets two workers.
  const unsigned processors = std::thread::hardware_concurrency();
  const unsigned spare = processors == 0 ? 2 : processors - 1;
  // Four processors, a limit of 8 and 2 items give min(3, 8, 2) = 2 workers.
  const auto workers =
      static_cast<unsigned>(std::min<std::size_t>(std::min(spare, most_workers), count));
  OrderedWork ordered(count, ahead, work, take);
  if (count <= 1 || workers == 0) {
    ordered.run_here();
    return;
  }
  ordered.run(workers);
}

}  // namespace gagwire::admin
