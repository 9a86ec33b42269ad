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

// The reading of a list on the thread that runs it, its batches digested
// on worker threads and taken in their order on a thread of their own:
// the reading goes on while the lines read before are looked at, and what
// the work keeps and writes stays with one thread at a time. The threads
// start once a list proves longer than one batch; a shorter list, and
// every list on a host that gives no threads, is read, digested and taken
// on the one thread. Only a few batches are in flight at a time, so the
// memory stays the same however long the list.
class BatchPipeline final : private BatchSink {
 public:
  explicit BatchPipeline(BatchWork& work) : work_(work) {}
  ~BatchPipeline();
  BatchPipeline(const BatchPipeline&) = delete;
  BatchPipeline& operator=(const BatchPipeline&) = delete;

  // Runs `read`, which hands its batches on to the sink it is given, and
  // returns once every batch is taken. `beside`, when given, is a task of
  // its own that is carried out meanwhile on another thread once the
  // threads start, or else here after the reading; it must touch nothing
  // that the reading or the work touches. Throws what `read`, the work or
  // `beside` throws, after stopping the others.
  void run(const std::function<void(BatchSink&)>& read,
           const std::function<void()>& beside = nullptr);

 private:
  struct InFlight {
    std::unique_ptr<LineBatch> batch;
    bool digested = false;
  };

  // The reading's side, on the thread that called run.
  std::unique_ptr<LineBatch> hand_on(std::unique_ptr<LineBatch> full, bool last) override;
  void start_threads();
  void take_batches();
  void digest_batches();
  void carry_out_beside();
  void stop();
  // Keeps the first failure of a thread and stops the others.
  void failed(std::exception_ptr failure);
  void wake_all();

  BatchWork& work_;
  const std::function<void()>* beside_ = nullptr;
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
  bool started_ = false;  // whether the list proved longer than one batch
  bool here_ = true;      // every batch is digested and taken where it is handed on
  bool started_beside_ = false;
  std::thread taker_;
  std::thread beside_thread_;
  std::vector<std::thread> workers_;
  std::size_t working_ = 0;  // workers started
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_BATCH_PIPELINE_H_
