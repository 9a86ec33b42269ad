#include "screen/run_console.h"

#include "screen/terminal_display.h"

namespace gagwire {

RunConsole::RunConsole(ConsoleFlags flags, StandardOutput& output, Terminal& terminal)
    : flags_(flags),
      stream_(cells_, output),
      display_(flags.output_is_console ? make_terminal_display(cells_, terminal)
                                       : std::make_unique<NoDisplay>()) {}

TextScreen& RunConsole::screen() {
  if (flags_.output_is_console) return cells_;
  return stream_;
}

}  // namespace gagwire
