#ifndef GAGWIRE_PLATFORM_STALE_HANDLE_RETRY_H_
#define GAGWIRE_PLATFORM_STALE_HANDLE_RETRY_H_

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "platform/file_system.h"
#include "platform/file_system_view.h"

namespace gagwire {

// A file system that carries on where another one reports a stale handle.
//
// On a board directory shared between machines, a machine keeps its view
// of a name for a while (about a second on GlusterFS) after another machine
// has put a new file in its place, and the server then refuses the handle
// that view gives. Here every call that meets a stale handle opens the file
// again by its name, after a pause, and goes on from the same place: a file
// being read is read again up to where its reader was, and must hold the
// same bytes there; a file being written is written again from its start
// with what was written so far. The tries are bounded (kStalePauses); the
// last stale handle is then given to the caller like any other failure.
// Holding the board's lock meanwhile is the caller's business: nothing else
// changes the files then, so the file found by the name is the one meant.
// A file read that the host can name for certain (HostFile::identity) must
// be the same file when opened again; one it cannot name must hold the same
// bytes, kept as a fingerprint of everything read.
//
// What is written is kept in memory for this, up to kMostKept bytes per
// file; a longer file meets a stale handle as the failure it is.
//
// A machine may also read a replaced file whole from its cache. A file
// being read is therefore released as soon as a read takes its last bytes
// (a read shorter than asked, as for every regular file), before they are
// handed out: the server refuses the release of a handle it no longer
// knows, and the file is read again as above. A release that the server
// accepts leaves nothing to tell.
class StaleHandleRetry final : public FileSystemView {
 public:
  // How the tries wait; tests pass one that does not.
  using Pause = std::function<void(std::chrono::milliseconds)>;

  static constexpr std::size_t kMostKept = std::size_t{4} << 20;

  // `files` must outlive this, and this every file opened through it.
  explicit StaleHandleRetry(FileSystem& files, Pause pause = sleep);
  StaleHandleRetry(const StaleHandleRetry&) = delete;
  StaleHandleRetry& operator=(const StaleHandleRetry&) = delete;

  OpenResult open_for_reading(const std::string& name) override;
  OpenResult open_for_writing(const std::string& name) override;
  OpenResult open_for_replacing(const std::string& name) override;

  static void sleep(std::chrono::milliseconds pause);

 private:
  Pause pause_;
};

// The pauses before each further try: short, since a machine's view
// catches up at a moment of its own (GlusterFS's, a second after it last
// looked the name up) and a try soon after it ends the wait; together a
// little over three seconds, past the second for which GlusterFS's client
// keeps a name by default, and short beside the ten seconds that another
// run waits for the lock.
inline constexpr auto kStalePauses = [] {
  std::array<std::chrono::milliseconds, 35> pauses{};
  std::chrono::milliseconds pause{10};
  for (auto& each : pauses) {
    each = pause;
    pause = std::min(2 * pause, std::chrono::milliseconds(100));
  }
  return pauses;
}();

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_STALE_HANDLE_RETRY_H_
