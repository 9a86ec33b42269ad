#include "platform/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/signal_restore.h"

namespace gagwire {
namespace {

// Puts the saved modes back when the wait ends, however it ends.
class ModesRestorer {
 public:
  explicit ModesRestorer(const termios& saved) : saved_(saved) {
    // A signal that ends the process during the wait puts them back too.
    install_signal_restore();
    set_restore_modes(&saved_);
  }
  ~ModesRestorer() {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    set_restore_modes(nullptr);
  }
  ModesRestorer(const ModesRestorer&) = delete;
  ModesRestorer& operator=(const ModesRestorer&) = delete;

 private:
  termios saved_;
};

}  // namespace

// A terminal acts on control sequences without being asked.
TerminalSequences::TerminalSequences() = default;
TerminalSequences::~TerminalSequences() = default;

ConsoleFlags detect_console() {
  return ConsoleFlags{isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1};
}

bool standard_error_is_console() { return isatty(STDERR_FILENO) == 1; }

bool console_may_close_with_run() { return false; }

void HostKeyboard::wait_for_key() {
  termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  ModesRestorer restorer(saved);

  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;

  // A short pause lets a key still bouncing from before the prompt arrive,
  // so that it is discarded with the rest of the typed-ahead keys.
  usleep(200 * 1000);
  tcflush(STDIN_FILENO, TCIFLUSH);

  char key;
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
}

}  // namespace gagwire
