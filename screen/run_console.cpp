/*
 * Chooses from one flag both where printed text goes and what shows it, so the cells are displayed
 * only when text is printed into them.
 */
#include "screen/run_console.h"

#include "screen/cell_display.h"
#include "screen/terminal_display.h"

namespace gagwire {
namespace {

std::unique_ptr<Display> make_display(bool output_is_console, const Screen& cells,
                                      Terminal& terminal, CellConsole* cell_console) {
  if (!output_is_console) return std::make_unique<NoDisplay>();
  if (cell_console) return std::make_unique<CellDisplay>(cells, *cell_console);
  return make_terminal_display(cells, terminal);
}

}  // namespace

// Members are built in declaration order, so cells_ exists before stream_ and display_ receive
// references to it.
RunConsole::RunConsole(ConsoleFlags flags, StandardOutput& output, Terminal& terminal,
                       CellConsole* cell_console)
    : flags_(flags),
      stream_(cells_, output),
      display_(make_display(flags.output_is_console, cells_, terminal, cell_console)) {}

TextScreen& RunConsole::screen() {
  if (flags_.output_is_console) return cells_;
  return stream_;
}

}  // namespace gagwire
