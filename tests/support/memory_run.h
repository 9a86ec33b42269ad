#ifndef GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_
#define GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_

#include <chrono>
#include <functional>
#include <string>

#include "app/board.h"
#include "app/exit_status.h"
#include "platform/stale_handle_retry.h"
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
// the run, as the program makes it: the real run sequence and the real end
// on the board's views of the files, with a host that keeps what the end
// writes and logs in what order.
struct MemoryRun {
  HostLog log;
  LoggingOutput output{log};
  CapturingOutput errors;
  LoggingKeyboard keyboard{log};
  LoggingDisplay display{log};
  MemoryFileSystem fs;
  // How the board's views wait between tries: not at all unless a test
  // says so.
  StaleHandleRetry::Pause pause = [](std::chrono::milliseconds) {};
  // The board over `fs`, as the program makes it over the host's files.
  Board board{fs, [this](std::chrono::milliseconds wait) { pause(wait); }};
  TextFile files{board.files()};
  // A failure ends with the prompt for a key, as on the console.
  bool prompts = false;
  ExitStatus status = kExitSuccess;
  // The end left a file open, which it never should.
  bool files_left_open = false;

  // Runs the program for `command_line`, drawing on `screen`.
  void go(TextScreen& screen, const std::string& command_line);
  // The same on a screen that nobody looks at.
  void go(const std::string& command_line);
  // The same on the board's views over `host`, a file system that wraps
  // `fs` as a host with ways of its own would, on a screen that nobody
  // looks at.
  void go_through(FileSystem& host, const std::string& command_line);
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
