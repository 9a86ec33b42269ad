#include "app/run_lock.h"

namespace gagwire {

std::unique_ptr<FileLock> take_run_lock(FileSystem& file_system, Site site,
                                        std::chrono::milliseconds wait) {
  LockResult result = file_system.lock_exclusive(kLockFileName, wait);
  // A file held by another program is "Permission denied" wherever the
  // run meets one, and so is a board that another run keeps.
  if (result.state == LockState::kBusy) raise_run_error(kPermissionDenied, site);
  return std::move(result.lock);
}

}  // namespace gagwire
