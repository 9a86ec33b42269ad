#include "app/program.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

#include "app/board.h"
#include "app/exit_status.h"
#include "app/option_text.h"
#include "app/run_end.h"
#include "app/run_sequence.h"
#include "app/usage_text.h"
#include "platform/cell_console.h"
#include "platform/console.h"
#include "platform/standard_output.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"
#include "screen/run_console.h"
#include "textio/failure_report.h"
#include "textio/text_file.h"

namespace gagwire {

int run_program(int argc, const char* const* argv, FileSystem& host_files) {
  prepare_standard_streams();
  const std::string command_line = command_line_text(argc, argv);
  // A question about the program is answered without a run: nothing is
  // drawn and no file is touched.
  // An answer that never arrived is a failure, as GNU tools make it.
  const auto answer = [](std::string_view text) {
    if (write_standard_text(StandardStream::kOutput, text)) return kExitSuccess;
    write_standard_text(StandardStream::kError, "gagwire: write error on standard output\n");
    return kExitFailure;
  };
  switch (question(option_text(command_line))) {
    case Question::kUsage:
      return answer(usage_text());
    case Question::kVersion:
      return answer(kVersionText);
    case Question::kNone:
      break;
  }
  Board board(host_files);
  FileSystem& file_system = board.files();
  HostStandardOutput output;
  try {
    // Everything the run needs is set up here, before its first step.
    HostStandardError errors;
    HostKeyboard keyboard;
    HostTerminal terminal(output);
    const std::unique_ptr<CellConsole> cell_console = open_cell_console();
    RunConsole console(detect_console(), output, terminal, cell_console.get());
    TextFile files(file_system);
    RunHost host{file_system,
                 output,
                 errors,
                 keyboard,
                 console.display(),
                 console.prompts_after_failure(),
                 console_may_close_with_run(),
                 standard_error_is_console()};
    return run_to_end([&] { return run_passes(command_line, console.screen(), files); }, files,
                      host);
  } catch (const std::bad_alloc&) {
    output.write(start_up_failure_report("Out of memory"));
    return kExitFailure;
  } catch (const std::exception& error) {
    // A fault of the program itself. By now the display, the keyboard and
    // the files have been given back on the way out.
    output.flush();
    write_standard_text(StandardStream::kError,
                        std::string("gagwire: internal error: ") + error.what() + "\n");
    return kExitFailure;
  }
}

}  // namespace gagwire
