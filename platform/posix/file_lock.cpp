#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <new>

#include "platform/file_system.h"
#include "platform/posix/errno_error.h"
#include "platform/posix/posix_file.h"

namespace gagwire {
namespace {

class DescriptorLock final : public FileLock {
 public:
  explicit DescriptorLock(int fd) : fd_(fd) {}
  // Closing the descriptor lets the lock go.
  ~DescriptorLock() override { ::close(fd_); }
  DescriptorLock(const DescriptorLock&) = delete;
  DescriptorLock& operator=(const DescriptorLock&) = delete;

 private:
  int fd_;
};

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
    armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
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
    if (armed_) timer_delete(timer_);
    sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
    sigaction(SIGALRM, &saved_action_, nullptr);
  }
  Alarm(const Alarm&) = delete;
  Alarm& operator=(const Alarm&) = delete;

  bool armed() const { return armed_; }

 private:
  struct sigaction saved_action_ {};
  sigset_t saved_mask_{};
  timer_t timer_{};
  bool armed_ = false;
};

// A write lock on the whole file, waiting for it. Open-file-description
// locks belong to the descriptor rather than the process; a kernel without
// them gives EINVAL, and the classic record lock serves instead.
int lock_whole_file(int fd, bool wait) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  int result = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole);
  if (result != 0 && errno == EINVAL) {
    whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    result = ::fcntl(fd, wait ? F_SETLKW : F_SETLK, &whole);
  }
  return result;
}

bool held_elsewhere(int error) { return error == EAGAIN || error == EACCES || error == EINTR; }

}  // namespace

LockResult HostFileSystem::lock_exclusive(const std::string& name, std::chrono::milliseconds wait) {
  int fd =
      retry_interrupted([&] { return ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666); });
  if (fd < 0) return {LockState::kUnavailable, nullptr, error_from_errno(errno)};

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
    }
  }
  if (result == 0) {
    try {
      return {LockState::kHeld, std::make_unique<DescriptorLock>(fd), {}};
    } catch (const std::bad_alloc&) {
      ::close(fd);
      return {LockState::kUnavailable, nullptr, error_from_errno(ENOMEM)};
    }
  }
  const int error = errno;
  ::close(fd);
  if (held_elsewhere(error)) return {LockState::kBusy, nullptr, error_from_errno(error)};
  return {LockState::kUnavailable, nullptr, error_from_errno(error)};
}

}  // namespace gagwire
