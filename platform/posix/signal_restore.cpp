#include "platform/posix/signal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace gagwire {
namespace {

// SIGABRT is among them because std::terminate and failed assertions end
// the process through it.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

// Written by the program with the signals blocked, read by the handler.
char restore_bytes[256];
volatile sig_atomic_t restore_length = 0;
termios restore_modes;
volatile sig_atomic_t have_restore_modes = 0;

void restore_and_die(int sig) {
  if (have_restore_modes) tcsetattr(STDIN_FILENO, TCSANOW, &restore_modes);
  for (sig_atomic_t done = 0; done < restore_length;) {
    ssize_t n =
        write(STDOUT_FILENO, restore_bytes + done, static_cast<std::size_t>(restore_length - done));
    if (n <= 0) break;
    done += static_cast<sig_atomic_t>(n);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

// Blocks the handled signals for the lifetime of the object, so that the
// handler never sees a half-written registration.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

void install_signal_restore() {
  struct sigaction action {};
  action.sa_handler = restore_and_die;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaddset(&action.sa_mask, sig);
  for (int sig : kSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    // A signal ignored by whoever started us (nohup, a board's event
    // runner) stays ignored.
    if (old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

void set_signal_restore_bytes(std::string_view bytes) {
  SignalsBlocked blocked;
  std::size_t n = std::min(bytes.size(), sizeof restore_bytes);
  if (n > 0) std::memcpy(restore_bytes, bytes.data(), n);
  restore_length = static_cast<sig_atomic_t>(n);
}

void set_restore_modes(const termios* modes) {
  SignalsBlocked blocked;
  if (modes) restore_modes = *modes;
  have_restore_modes = modes != nullptr;
}

}  // namespace gagwire
