#ifndef GAGWIRE_ADMIN_LIST_BATCH_PIPELINE_H_
#define GAGWIRE_ADMIN_LIST_BATCH_PIPELINE_H_

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "admin/list/line_batch.h"

namespace gagwire::admin {

// Where the reading of a list hands on its batches.
class BatchSink {
 public:
  // Hands on `full`, the next batch of the list (nothing at the start),
  // and returns an empty batch to fill, or nothing after the `last`.
  virtual std::unique_ptr<LineBatch> hand_on(std::unique_ptr<LineBatch> full, bool last) = 0;

 protected:
  ~BatchSink() = default;
};

// The reading of a list on a thread of its own, its batches digested on
// worker threads and taken in their order on the thread that started it:
// the reading goes on while the lines read before are looked at, and what
// the work keeps and writes stays with the thread it belongs to. Workers
// start once a list is longer than one batch; a host that gives no threads
// gets everything done on the one thread. Only a few batches are in flight
// at a time, so the memory stays the same however long the list.
class BatchPipeline final : private BatchSink {
 public:
  explicit BatchPipeline(BatchWork& work) : work_(work) {}
  ~BatchPipeline();
  BatchPipeline(const BatchPipeline&) = delete;
  BatchPipeline& operator=(const BatchPipeline&) = delete;

  // Runs `read`, which hands its batches on to the sink it is given, and
  // returns once every batch is taken. Throws what `read` or the work
  // throws, after stopping the others.
  void run(const std::function<void(BatchSink&)>& read);

 private:
  struct InFlight {
    std::unique_ptr<LineBatch> batch;
    bool digested = false;
  };

  // The reading's side, on its own thread.
  std::unique_ptr<LineBatch> hand_on(std::unique_ptr<LineBatch> full, bool last) override;
  void read_on_thread(const std::function<void(BatchSink&)>& read);
  // The rest of the work, with every batch on the thread that called run.
  void run_here(const std::function<void(BatchSink&)>& read);
  void take_batches();
  void start_workers();
  void digest_batches();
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
  std::vector<std::thread> workers_;  // started and joined on the reading's thread and after it
  std::size_t working_ = 0;           // workers started
  bool tried_workers_ = false;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_BATCH_PIPELINE_H_
