#ifndef GAGWIRE_APP_BOARD_H_
#define GAGWIRE_APP_BOARD_H_

#include "app/run_marks.h"
#include "platform/file_system.h"
#include "platform/stale_handle_retry.h"

namespace gagwire {

// The board's files in its directory (the current one), by their names on
// disk. Every program of ours names them from here; the text-file service
// folds a name to capitals, so these are already as it passes them on.
inline constexpr char kCounterFileName[] = "GAGWIRE.CNT";
inline constexpr char kDataFileName[] = "GAGWIRE.DAT";
inline constexpr char kDisplayFileName[] = "GAGWIRE.PCB";
// Every run in a board directory, and every other program of ours that
// reads or writes its files, holds an exclusive lock on this file of the
// directory meanwhile (app/run_lock.h).
inline constexpr char kLockFileName[] = "GAGWIRE.LCK";
// The companion keeps a list it replaces under the list's name with .BAK
// (backup_name in admin/list/list_backup.h): GAGWIRE.BAK for the board's,
// and the lists before it in GAGWIRE.BK1 to GAGWIRE.BK3.

// The board's files as both programs see them: the host's, under the
// views that a run and the companion read and write them through. A board
// shared between machines can hand a program a stale view of a file that
// another machine has just replaced; StaleHandleRetry opens it again. Over
// it, RunMarks numbers each counter and the lock file, so that a machine
// whose view lags waits for the new counter. The tests build the same
// board over a file system in memory.
class Board final {
 public:
  // `host` must outlive this, and this every file and lock it gives.
  // `pause` is how the views wait between tries; tests pass one that does
  // not.
  explicit Board(FileSystem& host, const StaleHandleRetry::Pause& pause = StaleHandleRetry::sleep)
      : retrying_(host, pause), marked_(retrying_, pause) {}
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  FileSystem& files() { return marked_; }

 private:
  StaleHandleRetry retrying_;
  RunMarks marked_;
};

// Whether `files` hold the board's lock file, which the first run made:
// the programs that only read the board take its lock where there is one.
inline bool has_lock_file(FileSystem& files) {
  return files.name_kind(kLockFileName) != NameKind::kNothing;
}

}  // namespace gagwire

#endif  // GAGWIRE_APP_BOARD_H_
