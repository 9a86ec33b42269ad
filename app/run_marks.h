#ifndef GAGWIRE_APP_RUN_MARKS_H_
#define GAGWIRE_APP_RUN_MARKS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/file_system_view.h"
#include "platform/stale_handle_retry.h"

namespace gagwire {

// The board's files with every counter numbered by the run that wrote it,
// so that a machine whose view of a shared board directory lags is told.
//
// For a while after one machine has replaced the counter, another may
// still read the old one without any fault (GlusterFS does, with its
// default caching), and would show a joke out of turn. So each run that
// writes the counter numbers it, one past the highest number it has seen:
// the new counter carries the number before it takes the old one's place,
// and the lock file, which is never replaced and whose number the file
// server gives as it has it, carries it once the counter is in place.
// Under the lock, a counter numbered below the lock file is therefore an
// older view: the run opens it again after each of the pauses of
// kStalePauses, and then gives the counter's opening the refusal
// ErrorCause::kOlderRunMark rather than the old counter. A counter that
// cannot take its mark is left with none by the host (HostFile::
// set_run_mark), never with an older one, so that no run waits for a
// number that no counter carries; and a reset, which writes a counter
// numbered past every mark it has seen, mends every state of the marks.
// The host keeps marks only where machines' views can lag (a network or
// FUSE file system); on a local disk nothing is compared.
//
// A counter without a number (written by hand, by an older program, or on
// a host that keeps none) is taken as it is, and so is one numbered above
// the lock file, which a power cut left before the lock file got its
// number. Without the board's lock nothing is checked.
class RunMarks final : public FileSystemView {
 public:
  // `files` must outlive this, and this every file and lock it gives.
  explicit RunMarks(FileSystem& files, StaleHandleRetry::Pause pause = StaleHandleRetry::sleep);

  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  LockResult lock_exclusive(const std::string& name, const std::string& model,
                            std::chrono::milliseconds wait) override;

 private:
  class MarkedLock;
  class MarkedCounter;

  // Whether a counter numbered `mark` is older than the last run's.
  bool older(const RunMark& mark) const;
  // The counter the last run wrote has taken its place as `number`.
  void counter_written(std::uint64_t number);

  StaleHandleRetry::Pause pause_;
  std::string counter_;                     // the counter's name on disk
  FileLock* lock_ = nullptr;                // the board's lock, while it is held
  std::optional<std::uint64_t> lock_mark_;  // the lock file's number
  std::uint64_t highest_ = 0;               // the highest number seen
  bool gave_up_ = false;                    // an older counter outlasted the pauses under this lock
};

}  // namespace gagwire

#endif  // GAGWIRE_APP_RUN_MARKS_H_
