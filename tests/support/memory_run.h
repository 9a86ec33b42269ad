#ifndef GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_
#define GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_

#include <functional>
#include <string>

#include "app/exit_status.h"
#include "screen/text_screen.h"
#include "tests/support/capturing_output.h"
#include "tests/support/fake_host.h"
#include "tests/support/memory_file_system.h"
#include "textio/run_error.h"
#include "textio/text_file.h"

namespace gagwire::testing {

// The joke pair of the golden screens.
inline const std::string kGoldenFirstLine = "Why did the modem cross the road?";
inline const std::string kGoldenSecondLine = "To get to the other sidetone.";

// One run of the program on a board in memory, from its lock to the end of
// the run, as the program makes it: the real run sequence and the real end,
// with a host that keeps what the end writes and logs in what order.
struct MemoryRun {
  HostLog log;
  LoggingOutput output{log};
  CapturingOutput errors;
  LoggingKeyboard keyboard{log};
  LoggingDisplay display{log};
  MemoryFileSystem fs;
  TextFile files{fs};
  // A failure ends with the prompt for a key, as on the console.
  bool prompts = false;
  ExitStatus status = kExitSuccess;
  // The end left a file open, which it never should.
  bool files_left_open = false;

  // Runs the program for `command_line`, drawing on `screen`.
  void go(TextScreen& screen, const std::string& command_line);
  // The same on a screen that nobody looks at.
  void go(const std::string& command_line);
  // The same through `view`, a file system that wraps `fs` (as the program
  // wraps the host's), on a screen that nobody looks at.
  void go_through(FileSystem& view, const std::string& command_line);
  // The end of the run around `passes`, which stand for the run's own
  // steps and work on `files`.
  void end(const std::function<Site()>& passes);
};

// A board in memory whose counter holds 1 and whose list holds the one
// joke `first`, `second`.
MemoryFileSystem memory_board(const std::string& first = kGoldenFirstLine,
                              const std::string& second = kGoldenSecondLine);

// A MemoryRun for `command_line` on `screen` and a fresh memory_board(first,
// second). Throws std::runtime_error, which fails the test, when the run
// fails.
void run_on_memory_board(TextScreen& screen, const std::string& command_line,
                         const std::string& first = kGoldenFirstLine,
                         const std::string& second = kGoldenSecondLine);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_
