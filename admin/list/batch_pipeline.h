#ifndef GAGWIRE_ADMIN_LIST_BATCH_PIPELINE_H_
#define GAGWIRE_ADMIN_LIST_BATCH_PIPELINE_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "admin/list/line_batch.h"

namespace gagwire::admin {

// Batches of lines handed on by the thread that reads them, digested on
// worker threads and taken in their order by one more: the reading goes on
// while the lines read before are looked at. A list that fits in one batch
// is digested and taken on the reader's thread, and so is every batch when
// the host gives no threads. Only a few batches are in flight at a time, so
// the memory stays the same however long the list.
class BatchPipeline final {
 public:
  explicit BatchPipeline(BatchWork& work);
  // Stops the threads, dropping what is still in flight.
  ~BatchPipeline();
  BatchPipeline(const BatchPipeline&) = delete;
  BatchPipeline& operator=(const BatchPipeline&) = delete;

  // An empty batch to fill; waits while every batch is in flight. Throws
  // what a thread of the pipeline failed with.
  std::unique_ptr<LineBatch> empty_batch();
  // Hands on a filled batch, the next of the list; `last` says that no more
  // will follow.
  void submit(std::unique_ptr<LineBatch> batch, bool last);
  // Waits until every batch is taken. Throws what a thread failed with.
  void finish();

 private:
  struct InFlight {
    std::unique_ptr<LineBatch> batch;
    bool digested = false;
  };

  void start_threads();
  void digest_batches();
  void take_batches();
  void stop();
  // Keeps the first failure of a thread and stops the others.
  void failed(std::exception_ptr failure);
  void wake_all();

  BatchWork& work_;
  std::mutex mutex_;
  // A wait for each kind of thread, so that a change wakes only those it
  // concerns: the workers, the thread that takes batches, and the reader.
  std::condition_variable to_digest_;
  std::condition_variable to_take_;
  std::condition_variable taken_;
  std::deque<InFlight> in_flight_;  // in the list's order
  std::size_t undigested_ = 0;      // the first batch of in_flight_ not handed to a worker
  std::vector<std::unique_ptr<LineBatch>> spare_;
  std::size_t batches_ = 0;  // made so far
  std::size_t most_batches_ = 2;
  bool all_submitted_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;
  bool tried_threads_ = false;
  bool threaded_ = false;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_BATCH_PIPELINE_H_
