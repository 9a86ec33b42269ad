#ifndef GAGWIRE_APP_RUN_LOCK_H_
#define GAGWIRE_APP_RUN_LOCK_H_

#include <chrono>
#include <functional>
#include <memory>

#include "platform/file_system.h"
#include "textio/run_error.h"

namespace gagwire {

// The board's lock file (kLockFileName) is created when missing, never
// removed, and holds no data (only the last run's mark, where the host
// keeps marks): a file of its own, because the counter, the list and the
// display file are replaced whole by their writers, and a lock on a file
// that is replaced would guard nothing.
// How long a run waits while another one holds the lock.
inline constexpr std::chrono::milliseconds kLockWait{10'000};

// Takes the lock of the board in the current directory, waiting up to
// `wait` while another run holds it. A missing lock file is created with
// the counter's group and read and write bits, so that every node user who
// may write the counter may lock the board. Every run takes this one lock
// or stops: raises 70 "Permission denied" at `site` when another run holds
// the lock for the whole wait, and, with the lock file and the host's
// refusal as its context, when the lock file is there but this run may not
// lock it (its mode, a link, a directory, a second hard link); raises what
// creating a file raises for the host's refusal (75 "Path/File access
// error" for no right to), with that refusal, where there is no lock file
// and this run may not make one, or the file system keeps no locks. Gives
// nothing on a read-only medium, where no run writes. `on_wait`, where
// given, is called once when another run holds the lock, before the wait
// begins.
std::unique_ptr<FileLock> take_run_lock(FileSystem& file_system, Site site,
                                        std::chrono::milliseconds wait = kLockWait,
                                        const std::function<void()>& on_wait = {});

}  // namespace gagwire

#endif  // GAGWIRE_APP_RUN_LOCK_H_
