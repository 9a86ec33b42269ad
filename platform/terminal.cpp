#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/standard_output.h"

namespace gagwire {

void PosixTerminal::write(std::string_view bytes) {
  // The same unbuffered path as the rest of standard output, so that the
  // screen and the failure report cannot overtake each other.
  PosixStandardOutput().write(bytes);
}

TerminalSize PosixTerminal::size() const {
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 ||
      window.ws_col == 0) {
    return TerminalSize{25, 80};
  }
  return TerminalSize{window.ws_row, window.ws_col};
}

}  // namespace gagwire
