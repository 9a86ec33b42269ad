#include "platform/posix/run_mark.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

#include "platform/posix/errno_error.h"

#if defined(__linux__)
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#endif

namespace gagwire {
namespace {

[[maybe_unused]] constexpr char kAttribute[] = "user.gagwire.run";

}  // namespace

#if defined(__linux__)

bool views_can_lag(int fd) {
  // The file systems whose machines each keep a view of a shared
  // directory: those of a file server, of a cluster, and FUSE, through
  // which GlusterFS's client serves.
  constexpr unsigned long kLagging[] = {
      0x65735546,  // FUSE
      0x6969,      // NFS
      0x517B,      // SMB
      0xFF534D42,  // CIFS
      0xFE534D42,  // SMB2
      0x00C36400,  // Ceph
      0x5346414F,  // AFS
      0x73757245,  // Coda
      0x01021997,  // 9P
      0x7461636F,  // OCFS2
      0x01161970,  // GFS2
  };
  // A descriptor that cannot tell its file system (a handle the server has
  // forgotten) is asked for its mark all the same, which then tells why.
  // The answer for a device is kept, on each thread: a file server answers
  // the question anew each time it is asked, at the cost of a round trip
  // while the run holds the board.
  struct Known {
    dev_t device;
    bool lags;
  };
  thread_local std::optional<Known> known;
  struct stat file {};
  if (fstat(fd, &file) != 0) return true;
  if (known && known->device == file.st_dev) return known->lags;
  struct statfs status {};
  if (fstatfs(fd, &status) != 0) return true;
  bool lags = false;
  for (const unsigned long type : kLagging)
    if (static_cast<unsigned long>(status.f_type) == type) lags = true;
  known = Known{file.st_dev, lags};
  return lags;
}

RunMark read_run_mark(int fd) {
  if (!views_can_lag(fd)) return {};
  char text[24];
  const ssize_t length = ::fgetxattr(fd, kAttribute, text, sizeof text);
  if (length < 0) {
    const HostError error = error_from_errno(errno);
    if (error.cause == ErrorCause::kStaleHandle) return {std::nullopt, error};
    return {};
  }
  std::uint64_t number = 0;
  const char* end = text + length;
  const auto [stop, failure] = std::from_chars(text, end, number);
  if (length == 0 || failure != std::errc() || stop != end) return {};
  return {number, {}};
}

void write_run_mark(int fd, std::uint64_t number) {
  if (!views_can_lag(fd)) return;
  const std::string text = std::to_string(number);
  // A file that cannot take the new mark (its attributes full) keeps none
  // rather than its old one, which would stand below the lock file's for
  // good, and every run after would wait for a counter that never comes.
  if (::fsetxattr(fd, kAttribute, text.data(), text.size(), 0) != 0) {
    [[maybe_unused]] const int removed = ::fremovexattr(fd, kAttribute);
  }
}

#else

// Other systems name and call their attributes differently; their files
// carry no mark, and their runs keep to what the file system shows.
bool views_can_lag(int) { return false; }
RunMark read_run_mark(int) { return {}; }
void write_run_mark(int, std::uint64_t) {}

#endif

}  // namespace gagwire
