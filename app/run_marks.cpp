#include "app/run_marks.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "app/board.h"
#include "textio/text_file.h"

namespace gagwire {

// The board's lock, which tells the file system it has gone.
class RunMarks::MarkedLock final : public FileLock {
 public:
  MarkedLock(RunMarks& marks, std::unique_ptr<FileLock> lock)
      : marks_(marks), lock_(std::move(lock)) {}
  ~MarkedLock() override { marks_.lock_ = nullptr; }
  MarkedLock(const MarkedLock&) = delete;
  MarkedLock& operator=(const MarkedLock&) = delete;

  RunMark run_mark() override { return lock_->run_mark(); }
  void set_run_mark(std::uint64_t number) override { lock_->set_run_mark(number); }

 private:
  RunMarks& marks_;
  std::unique_ptr<FileLock> lock_;
};

// A counter being written, numbered from the start; once it is closed in
// place, the lock file takes its number.
class RunMarks::MarkedCounter final : public HostFileView {
 public:
  MarkedCounter(RunMarks& marks, std::unique_ptr<HostFile> file, std::uint64_t number)
      : HostFileView(std::move(file)), marks_(marks), number_(number) {
    set_run_mark(number_);
  }

  HostError close() override {
    HostError closed = HostFileView::close();
    if (!closed) marks_.counter_written(number_);
    return closed;
  }

 private:
  RunMarks& marks_;
  std::uint64_t number_;
};

RunMarks::RunMarks(FileSystem& files, StaleHandleRetry::Pause pause)
    : FileSystemView(files), pause_(std::move(pause)), counter_(kCounterFileName) {}

LockResult RunMarks::lock_exclusive(const std::string& name, const std::string& model,
                                    std::chrono::milliseconds wait) {
  LockResult result = files().lock_exclusive(name, model, wait);
  if (!result.lock) return result;
  // A lock file that cannot give its number leaves the counter unchecked.
  lock_mark_ = result.lock->run_mark().number;
  gave_up_ = false;
  if (lock_mark_) highest_ = std::max(highest_, *lock_mark_);
  try {
    result.lock = std::make_unique<MarkedLock>(*this, std::move(result.lock));
  } catch (const std::bad_alloc&) {
    return {LockState::kUnavailable, nullptr, HostError{ErrorCause::kOutOfMemory, 0}};
  }
  lock_ = result.lock.get();
  return result;
}

bool RunMarks::older(const RunMark& mark) const {
  return mark.number && lock_mark_ && *mark.number < *lock_mark_;
}

OpenResult RunMarks::open_for_reading(const std::string& name) {
  if (name != counter_ || lock_ == nullptr) return files().open_for_reading(name);
  for (std::size_t tries = 0;; ++tries) {
    OpenResult opened = files().open_for_reading(name);
    if (opened.error) return opened;
    const RunMark mark = opened.file->run_mark();
    if (!mark.error && !older(mark)) {
      if (mark.number) highest_ = std::max(highest_, *mark.number);
      return opened;
    }
    // Having waited it all once under this lock, a caller that looks
    // again (the companion's forecast reads the counter before and after
    // a run) is answered at once.
    if (tries == kStalePauses.size() || gave_up_) {
      gave_up_ = true;
      return {nullptr, mark.error ? mark.error : older_run_mark_error()};
    }
    // Given up unread: an old view has nothing to lose.
    opened.file = nullptr;
    pause_(kStalePauses[tries]);
  }
}

OpenResult RunMarks::open_for_writing(const std::string& name) {
  OpenResult opened = files().open_for_writing(name);
  if (name != counter_ || lock_ == nullptr || opened.error) return opened;
  try {
    opened.file = std::make_unique<MarkedCounter>(*this, std::move(opened.file), highest_ + 1);
  } catch (const std::bad_alloc&) {
    return {nullptr, HostError{ErrorCause::kOutOfMemory, 0}};
  }
  return opened;
}

void RunMarks::counter_written(std::uint64_t number) {
  highest_ = std::max(highest_, number);
  if (lock_ == nullptr) return;
  lock_->set_run_mark(number);
  lock_mark_ = number;
}

}  // namespace gagwire
