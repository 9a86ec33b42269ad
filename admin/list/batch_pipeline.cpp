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

BatchPipeline::BatchPipeline(BatchWork& work) : work_(work) {}

BatchPipeline::~BatchPipeline() { stop(); }

std::unique_ptr<LineBatch> BatchPipeline::empty_batch() {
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

void BatchPipeline::submit(std::unique_ptr<LineBatch> batch, bool last) {
  // A list of one batch is looked at where it was read: threads would take
  // longer to start than the lines to look at.
  if (!tried_threads_ && !last) {
    tried_threads_ = true;
    start_threads();
  }
  if (!threaded_) {
    batch->find_line_ends();
    work_.digest(*batch);
    work_.take(*batch);
    batch->clear();
    std::lock_guard lock(mutex_);
    spare_.push_back(std::move(batch));
    return;
  }
  std::lock_guard lock(mutex_);
  in_flight_.push_back({std::move(batch), false});
  all_submitted_ = last;
  to_digest_.notify_one();
  if (last) to_take_.notify_one();
}

void BatchPipeline::finish() {
  if (threaded_) {
    {
      std::unique_lock lock(mutex_);
      all_submitted_ = true;
      to_take_.notify_one();
      taken_.wait(lock, [&] { return in_flight_.empty() || failure_; });
    }
    stop();
  }
  if (failure_) std::rethrow_exception(failure_);
}

void BatchPipeline::start_threads() {
  const unsigned processors = std::max(2u, std::thread::hardware_concurrency());
  const unsigned workers = std::clamp(processors - 2, 1u, kMostWorkers);
  // A host that gives fewer threads than asked for gets the work done with
  // those it gave, or on the reader's own.
  try {
    threads_.emplace_back([this] { take_batches(); });
    for (unsigned k = 0; k < workers; ++k) threads_.emplace_back([this] { digest_batches(); });
  } catch (const std::system_error&) {
  }
  if (threads_.size() < 2) {
    stop();
    return;
  }
  threaded_ = true;
  most_batches_ = threads_.size() + 2;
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

void BatchPipeline::take_batches() {
  try {
    for (;;) {
      std::unique_ptr<LineBatch> batch;
      {
        std::unique_lock lock(mutex_);
        to_take_.wait(lock, [&] {
          return (!in_flight_.empty() && in_flight_.front().digested) || stopping_ || failure_ ||
                 (all_submitted_ && in_flight_.empty());
        });
        if (stopping_ || failure_ || in_flight_.empty()) return;
        batch = std::move(in_flight_.front().batch);
        in_flight_.pop_front();
        --undigested_;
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

void BatchPipeline::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_all();
  }
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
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
