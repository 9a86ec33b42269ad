#include "app/run_lock.h"

#include "app/board.h"
#include "app/counter_file.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

// The lock on `name`, waited for up to `wait`; `on_wait` hears of the wait
// once a first try has found the lock held.
LockResult lock_waiting(FileSystem& file_system, const std::string& name, const std::string& model,
                        std::chrono::milliseconds wait, const std::function<void()>& on_wait) {
  if (on_wait) {
    LockResult at_once = file_system.lock_exclusive(name, model, std::chrono::milliseconds(0));
    if (at_once.state != LockState::kBusy) return at_once;
    on_wait();
  }
  return file_system.lock_exclusive(name, model, wait);
}

}  // namespace

std::unique_ptr<FileLock> take_run_lock(FileSystem& file_system, Site site,
                                        std::chrono::milliseconds wait,
                                        const std::function<void()>& on_wait) {
  const std::string counter = file_name_on_disk(kCounterFileName);
  LockResult result = lock_waiting(file_system, kLockFileName, counter, wait, on_wait);
  if (result.state == LockState::kUnavailable && result.error.cause == ErrorCause::kAccessDenied) {
    // No lock file can be made in a directory this run may not write, and
    // no file of the board can be replaced there either: each is written
    // in place, so the counter, which every run opens for writing, serves
    // as the lock.
    result = lock_waiting(file_system, counter, "", wait, on_wait);
  }
  // A file held by another program is "Permission denied" wherever the
  // run meets one, and so is a board that another run keeps.
  if (result.state == LockState::kBusy)
    raise_run_error(kPermissionDenied, site, FailureContext{kLockFileName, {}});
  // A lock file that this run may not lock would let it go on beside the
  // runs that may: it stops before it touches a file.
  if (result.state == LockState::kRefused)
    raise_run_error(kPermissionDenied, site, FailureContext{kLockFileName, result.error, true});
  return std::move(result.lock);
}

}  // namespace gagwire
