#include "app/run_lock.h"

#include "app/board.h"
#include "app/counter_file.h"
#include "textio/host_errors.h"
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
  switch (result.state) {
    case LockState::kHeld:
      break;
    // A file held by another program is "Permission denied" wherever the
    // run meets one, and so is a board that another run keeps.
    case LockState::kBusy:
      raise_run_error(kPermissionDenied, site, FailureContext{kLockFileName, {}, true});
    // A lock file that this run may not lock would let it go on beside the
    // runs that may: it stops before it touches a file.
    case LockState::kRefused:
      raise_run_error(kPermissionDenied, site, FailureContext{kLockFileName, result.error, true});
    case LockState::kUnavailable: {
      // On a read-only medium no run writes anything, so none can go on
      // beside another to harm it; the companion's reading commands still
      // serve there.
      if (result.error.cause == ErrorCause::kReadOnlyMedium) break;
      // No lock file, and none can be made; or no locks at all. Any other
      // object locked instead would keep out fewer runs than the lock
      // file: the run stops, as where creating a file fails, and its
      // refusal is told as the opening that would have created it.
      FailureContext context{kLockFileName, result.error, true};
      context.call = HostCall::kOpenForWriting;
      raise_run_error(failure_for_host_error(HostCall::kOpenForWriting, result.error.cause), site,
                      std::move(context));
    }
  }
  return std::move(result.lock);
}

}  // namespace gagwire
