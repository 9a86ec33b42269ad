#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/posix/signal_restore.h"

namespace gagwire {

TerminalSize HostTerminal::size() const {
  winsize window{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_row == 0 || window.ws_col == 0) {
    return TerminalSize{25, 80};
  }
  return TerminalSize{window.ws_row, window.ws_col};
}

void HostTerminal::set_restore_bytes(std::string_view bytes) {
  // Whoever changes the terminal's modes sees to it that a signal ending
  // the process puts them back.
  install_signal_restore();
  gagwire::set_signal_restore_bytes(bytes);
}

}  // namespace gagwire
