#include "app/run_lock.h"

#include "app/board.h"
#include "app/counter_file.h"
#include "textio/text_file.h"

namespace gagwire {

std::unique_ptr<FileLock> take_run_lock(FileSystem& file_system, Site site,
                                        std::chrono::milliseconds wait) {
  const std::string counter = file_name_on_disk(kCounterFileName);
  LockResult result = file_system.lock_exclusive(kLockFileName, counter, wait);
  if (result.state == LockState::kUnavailable && result.error.cause == ErrorCause::kAccessDenied) {
    // No lock file can be made in a directory this run may not write, and
    // no file of the board can be replaced there either: each is written
    // in place, so the counter, which every run opens for writing, serves
    // as the lock.
    result = file_system.lock_exclusive(counter, "", wait);
  }
  // A file held by another program is "Permission denied" wherever the
  // run meets one, and so is a board that another run keeps.
  if (result.state == LockState::kBusy) raise_run_error(kPermissionDenied, site);
  // A lock file that this run may not lock would let it go on beside the
  // runs that may: it stops before it touches a file.
  if (result.state == LockState::kRefused)
    raise_run_error(kPermissionDenied, site, FailureContext{kLockFileName, result.error, true});
  return std::move(result.lock);
}

}  // namespace gagwire
