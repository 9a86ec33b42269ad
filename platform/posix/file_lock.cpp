#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <new>
#include <optional>

#include "platform/file_system.h"
#include "platform/posix/errno_error.h"
#include "platform/posix/named_file.h"
#include "platform/posix/new_file_bits.h"
#include "platform/posix/posix_file.h"
#include "platform/posix/run_mark.h"

namespace gagwire {
namespace {

class DescriptorLock final : public FileLock {
 public:
  explicit DescriptorLock(int fd) : fd_(fd) {}
  // Closing the descriptor lets the lock go.
  ~DescriptorLock() override { ::close(fd_); }
  DescriptorLock(const DescriptorLock&) = delete;
  DescriptorLock& operator=(const DescriptorLock&) = delete;

  RunMark run_mark() override { return read_run_mark(fd_); }
  void set_run_mark(std::uint64_t number) override { write_run_mark(fd_, number); }

 private:
  int fd_;
};

// How long a waiting run sleeps between two tries where it cannot block.
constexpr long kRetryNanoseconds = 50'000'000;

void wake_up(int) {}

// Interrupts a blocking call of this thread with SIGALRM once `wait` has
// passed, for as long as it lives; the signal's earlier handling and mask
// come back afterwards.
class Alarm final {
 public:
  explicit Alarm(std::chrono::milliseconds wait) {
    struct sigaction action {};
    action.sa_handler = wake_up;  // no SA_RESTART: the blocked call returns EINTR
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &saved_action_);
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, &saved_mask_);

    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
#if defined(_POSIX_TIMERS) && _POSIX_TIMERS > 0
    armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
#endif
    if (armed_) {
      itimerspec when{};
      when.it_value.tv_sec = static_cast<time_t>(wait.count() / 1000);
      when.it_value.tv_nsec = static_cast<long>(wait.count() % 1000 * 1000000);
      if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
      timer_settime(timer_, 0, &when, nullptr);
    }
  }
  ~Alarm() {
    // Disarmed before the handling goes back, so that a late signal meets
    // the harmless handler, not whatever was there before.
#if defined(_POSIX_TIMERS) && _POSIX_TIMERS > 0
    if (armed_) timer_delete(timer_);
#endif
    sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
    sigaction(SIGALRM, &saved_action_, nullptr);
  }
  Alarm(const Alarm&) = delete;
  Alarm& operator=(const Alarm&) = delete;

  bool armed() const { return armed_; }

 private:
  struct sigaction saved_action_ {};
  sigset_t saved_mask_{};
#if defined(_POSIX_TIMERS) && _POSIX_TIMERS > 0
  timer_t timer_{};
#endif
  bool armed_ = false;
};

// A write lock on the whole file, waiting for it. Open-file-description
// locks belong to the descriptor rather than the process; a kernel without
// them gives EINVAL, and the classic record lock serves instead.
int lock_whole_file(int fd, bool wait) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
#if defined(F_OFD_SETLK)
  int result = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole);
#else
  int result = -1;
  errno = EINVAL;
#endif
  if (result != 0 && errno == EINVAL) {
    whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    result = ::fcntl(fd, wait ? F_SETLKW : F_SETLK, &whole);
  }
  return result;
}

bool held_elsewhere(int error) { return error == EAGAIN || error == EACCES || error == EINTR; }

LockResult unavailable(int error) {
  return {LockState::kUnavailable, nullptr, error_from_errno(error)};
}
LockResult refused(int error) { return {LockState::kRefused, nullptr, error_from_errno(error)}; }

constexpr int kLockOpen = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Creates the lock file `name` afresh with the bits new_file_bits() gives
// for `model`, whatever the umask: every node user who may write the model
// may then lock the board too.
int create_lock_file(const std::string& name, const std::string& model) {
  int fd =
      retry_interrupted([&] { return ::open(name.c_str(), kLockOpen | O_CREAT | O_EXCL, 0600); });
  if (fd < 0) return fd;
  const int directory = open_directory(AT_FDCWD, place_of(name).directory);
  const std::optional<NewFileBits> bits =
      directory >= 0 ? new_file_bits(directory, model) : std::nullopt;
  if (directory >= 0) ::close(directory);
  if (bits) give_bits(fd, *bits);
  return fd;
}

// Opens the lock file `name` that is there already, never through a link.
// A lock file that another run has only just made is private for the
// moment until it has its bits: a refusal is tried again a few times
// before it stands.
int open_lock_file(const std::string& name) {
  for (int tries = 0;; ++tries) {
    const int fd = retry_interrupted([&] { return ::open(name.c_str(), kLockOpen); });
    if (fd >= 0 || errno != EACCES || tries == 10) return fd;
    const timespec nap{0, 10'000'000};
    ::nanosleep(&nap, nullptr);
  }
}

// Why the file open on `fd` can be no lock that every run takes: another
// name for it (a second hard link) or anything but a regular file. 0
// where it can.
HostError unfit_lock_file(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return error_from_errno(errno);
  if (!S_ISREG(status.st_mode)) return not_a_file_error(status);
  if (status.st_nlink != 1) return error_from_errno(EMLINK);
  return {};
}

}  // namespace

LockResult HostFileSystem::lock_exclusive(const std::string& name, const std::string& model,
                                          std::chrono::milliseconds wait) {
  int fd = -1;
  if (model.empty()) {
    fd = open_lock_file(name);
    if (fd < 0) return unavailable(errno);
  } else {
    fd = create_lock_file(name, model);
    if (fd < 0 && errno == EEXIST) {
      fd = open_lock_file(name);
      // A lock file that is there but that this process may not open for
      // reading and writing (its mode, its owner, a directory or a link
      // in its place) would let the run go on beside the others: refused,
      // so that it does not.
      if (fd < 0 && errno != EROFS) return refused(errno);
    }
    if (fd < 0) return unavailable(errno);
  }
  // A FIFO or a device locks nothing for the runs that open the file, nor
  // a file with a second name for the runs that lock the other.
  if (HostError unfit = unfit_lock_file(fd)) {
    ::close(fd);
    return {LockState::kRefused, nullptr, unfit};
  }

  int result = lock_whole_file(fd, false);
  if (result != 0 && held_elsewhere(errno) && wait.count() > 0) {
    // Blocking in the lock call hands the lock over the moment its holder
    // lets it go; the alarm ends the wait, and any other signal that
    // interrupts it only sends it back to waiting for the rest.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    Alarm alarm(wait);
    if (alarm.armed()) {
      do {
        result = lock_whole_file(fd, true);
      } while (result != 0 && errno == EINTR && std::chrono::steady_clock::now() < deadline);
    } else {
      // Without timers, the run tries again after a short sleep.
      while (result != 0 && held_elsewhere(errno) && std::chrono::steady_clock::now() < deadline) {
        const timespec nap{0, kRetryNanoseconds};
        ::nanosleep(&nap, nullptr);
        result = lock_whole_file(fd, false);
      }
    }
  }
  if (result == 0) {
    try {
      return {LockState::kHeld, std::make_unique<DescriptorLock>(fd), {}};
    } catch (const std::bad_alloc&) {
      ::close(fd);
      return unavailable(ENOMEM);
    }
  }
  const int error = errno;
  ::close(fd);
  if (held_elsewhere(error)) return {LockState::kBusy, nullptr, error_from_errno(error)};
  // A file system without locks (ENOLCK, EINVAL, EOPNOTSUPP) has no lock
  // for anyone.
  return unavailable(error);
}

}  // namespace gagwire
