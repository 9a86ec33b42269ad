// gagwire: shows the next joke of the joke list on the screen and writes
// the board's display file.

#include <memory>
#include <new>
#include <string>

#include "app/option_text.h"
#include "app/run_sequence.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/standard_output.h"
#include "platform/terminal.h"
#include "screen/display.h"
#include "screen/screen.h"
#include "screen/terminal_display.h"
#include "textio/exit_status.h"
#include "textio/failure_report.h"
#include "textio/run_end.h"
#include "textio/text_file.h"

int main(int argc, char** argv) {
  using namespace gagwire;
  fill_closed_standard_descriptors();
  ignore_broken_pipe();
  PosixStandardOutput output;
  try {
    // Everything the run needs is set up here, before its first step.
    const ConsoleFlags console = detect_console();
    PosixFileSystem file_system;
    PosixKeyboard keyboard;
    PosixTerminal terminal(output);
    Screen screen(console.output_is_console ? nullptr : &output);
    std::unique_ptr<Display> display = console.output_is_console
                                           ? make_terminal_display(screen, terminal)
                                           : std::make_unique<NoDisplay>();
    TextFile files(file_system);
    RunHost host{output, keyboard, console, *display};
    const std::string command_line = command_line_text(argc, argv);
    return run_to_end([&] { return run_passes(command_line, screen, files); }, files, host);
  } catch (const std::bad_alloc&) {
    output.write(start_up_failure_report("Out of memory"));
    return kExitFailure;
  }
}
