#include "platform/terminal.h"

#include "platform/windows/console_restore.h"
#include "platform/windows/win32.h"

namespace gagwire {

TerminalSize HostTerminal::size() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
    return TerminalSize{25, 80};
  return TerminalSize{info.srWindow.Bottom - info.srWindow.Top + 1,
                      info.srWindow.Right - info.srWindow.Left + 1};
}

void HostTerminal::set_restore_bytes(std::string_view bytes) {
  // Whoever changes the console's modes sees to it that an event ending
  // the process puts them back.
  install_console_restore();
  set_restore_output_bytes(bytes);
}

}  // namespace gagwire
