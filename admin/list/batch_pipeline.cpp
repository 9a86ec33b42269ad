#include "admin/list/batch_pipeline.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace gagwire::admin {
namespace {

// Digesting is the larger part of looking at a line, and it scales with
// the threads up to the speed of reading; the machine may have other work.
constexpr unsigned kMostWorkers = 8;

}  // namespace

BatchPipeline::~BatchPipeline() { stop(); }

void BatchPipeline::run(const std::function<void(BatchSink&)>& read,
                        const std::function<void()>& beside) {
  if (beside) beside_ = &beside;
  try {
    read(*this);
  } catch (...) {
    failed(std::current_exception());
  }
  {
    std::lock_guard lock(mutex_);
    all_submitted_ = true;
    to_take_.notify_all();
  }
  stop();
  // A list of one batch, or a host that gave no thread for it.
  if (beside_ && !started_beside_ && !failure_) {
    try {
      beside();
    } catch (...) {
      failed(std::current_exception());
    }
  }
  if (failure_) std::rethrow_exception(failure_);
}

std::unique_ptr<LineBatch> BatchPipeline::hand_on(std::unique_ptr<LineBatch> full, bool last) {
  if (full) {
    // A list longer than one batch is looked at on threads of its own; a
    // shorter one here, since threads would take longer to start than its
    // lines to look at.
    if (!last && !started_) start_threads();
    if (here_) {
      full->find_line_ends();
      work_.digest(*full);
      work_.take(*full);
      if (last) return nullptr;
      full->clear();
      return full;
    }
    std::lock_guard lock(mutex_);
    in_flight_.push_back({std::move(full), false});
    all_submitted_ = last;
    // Waking a thread costs the reading as much as a block's copy: the
    // taker is woken by the worker that digests the batch, unless there
    // is none or this is the last.
    if (working_ > 0) to_digest_.notify_one();
    if (working_ == 0 || last) to_take_.notify_one();
  }
  if (last) return nullptr;
  std::unique_lock lock(mutex_);
  taken_.wait(lock, [&] { return !spare_.empty() || batches_ < most_batches_ || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  if (spare_.empty()) {
    ++batches_;
    return std::make_unique<LineBatch>();
  }
  std::unique_ptr<LineBatch> batch = std::move(spare_.back());
  spare_.pop_back();
  return batch;
}

void BatchPipeline::start_threads() {
  started_ = true;
  // A host that gives fewer threads than asked for gets the work done with
  // those it gave: without the taker, all of it here; without workers, the
  // digesting on the taker; without a thread for the task beside, that
  // after the reading.
  try {
    taker_ = std::thread([this] { take_batches(); });
  } catch (const std::system_error&) {
    return;
  }
  here_ = false;
  const unsigned processors = std::max(3u, std::thread::hardware_concurrency());
  const unsigned workers = std::clamp(processors - 2, 1u, kMostWorkers);
  try {
    for (unsigned k = 0; k < workers; ++k) workers_.emplace_back([this] { digest_batches(); });
  } catch (const std::system_error&) {
  }
  if (beside_) {
    try {
      beside_thread_ = std::thread([this] { carry_out_beside(); });
      started_beside_ = true;
    } catch (const std::system_error&) {
    }
  }
  std::lock_guard lock(mutex_);
  working_ = workers_.size();
  // Two batches a worker, so that a worker the machine keeps waiting holds
  // up neither the others nor the reading.
  most_batches_ = 2 * working_ + 3;
}

void BatchPipeline::take_batches() {
  try {
    for (;;) {
      std::unique_ptr<LineBatch> batch;
      bool digested = false;
      {
        std::unique_lock lock(mutex_);
        // Without workers the batches are digested here, as they come.
        to_take_.wait(lock, [&] {
          return (!in_flight_.empty() && (in_flight_.front().digested || working_ == 0)) ||
                 failure_ || (all_submitted_ && in_flight_.empty());
        });
        if (failure_ || in_flight_.empty()) return;
        digested = in_flight_.front().digested;
        batch = std::move(in_flight_.front().batch);
        in_flight_.pop_front();
        // A batch a worker digested was handed to it, and so counted.
        if (digested) --undigested_;
      }
      if (!digested) {
        batch->find_line_ends();
        work_.digest(*batch);
      }
      work_.take(*batch);
      batch->clear();
      std::lock_guard lock(mutex_);
      spare_.push_back(std::move(batch));
      taken_.notify_all();
    }
  } catch (...) {
    failed(std::current_exception());
  }
}

void BatchPipeline::digest_batches() {
  try {
    for (;;) {
      InFlight* next = nullptr;
      {
        std::unique_lock lock(mutex_);
        to_digest_.wait(lock,
                        [&] { return undigested_ < in_flight_.size() || stopping_ || failure_; });
        if (stopping_ || failure_) return;
        next = &in_flight_[undigested_++];
      }
      // A deque keeps its elements in place as others come and go.
      next->batch->find_line_ends();
      work_.digest(*next->batch);
      std::lock_guard lock(mutex_);
      next->digested = true;
      if (next == &in_flight_.front()) to_take_.notify_one();
    }
  } catch (...) {
    failed(std::current_exception());
  }
}

void BatchPipeline::carry_out_beside() {
  try {
    (*beside_)();
  } catch (...) {
    failed(std::current_exception());
  }
}

void BatchPipeline::stop() {
  // The taker ends once every batch is taken, or at a failure.
  if (taker_.joinable()) taker_.join();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_all();
  }
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  if (beside_thread_.joinable()) beside_thread_.join();
}

void BatchPipeline::failed(std::exception_ptr failure) {
  std::lock_guard lock(mutex_);
  if (!failure_) failure_ = std::move(failure);
  wake_all();
}

void BatchPipeline::wake_all() {
  to_digest_.notify_all();
  to_take_.notify_all();
  taken_.notify_all();
}

}  // namespace gagwire::admin
