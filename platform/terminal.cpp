/*
 * Queries standard output's window size afresh on each call.
 */
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace gagwire {

TerminalSize PosixTerminal::size() const {
  winsize window{};
  // A successful call can still report zeros, which count as unknown.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 ||
      window.ws_col == 0) {
    return TerminalSize{25, 80};
  }
  return TerminalSize{window.ws_row, window.ws_col};
}

}  // namespace gagwire
