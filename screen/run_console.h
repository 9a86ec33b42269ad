#ifndef GAGWIRE_SCREEN_RUN_CONSOLE_H_
#define GAGWIRE_SCREEN_RUN_CONSOLE_H_

#include <memory>

#include "platform/cell_console.h"
#include "platform/console.h"
#include "platform/standard_output.h"
#include "platform/terminal.h"
#include "screen/display.h"
#include "screen/screen.h"
#include "screen/stream_screen.h"
#include "screen/text_screen.h"

namespace gagwire {

// Everything the console flags decide, decided once: where the run's
// printed text goes (the cells, shown on the console, when standard output
// is the console; otherwise the byte stream of standard output, with
// nothing shown), and whether a failure ends with the prompt for a key
// (only when standard input and standard output are both the console).
// The cells are drawn through `cell_console` where the host has one, and
// with control sequences on `terminal` otherwise.
class RunConsole final {
 public:
  // Keeps references to `output`, `terminal` and `cell_console`, which may
  // be null; they must outlive this.
  RunConsole(ConsoleFlags flags, StandardOutput& output, Terminal& terminal,
             CellConsole* cell_console);
  RunConsole(const RunConsole&) = delete;
  RunConsole& operator=(const RunConsole&) = delete;

  // What the run draws on.
  TextScreen& screen();
  // What shows the cells to the user.
  Display& display() { return *display_; }
  bool prompts_after_failure() const { return flags_.input_is_console && flags_.output_is_console; }
  // The cells as the run left them.
  const Screen& cells() const { return cells_; }

 private:
  ConsoleFlags flags_;
  Screen cells_;
  StreamScreen stream_;
  std::unique_ptr<Display> display_;
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_RUN_CONSOLE_H_
