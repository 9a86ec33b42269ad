/*
 * Runs the program's passes in memory and keeps the exit status and whether files were left open
 * for a test to check. The overloads of go() lead to end(), which joins the passes to the run's
 * own output, keyboard and display.
 */
#include "tests/support/memory_run.h"

#include <stdexcept>

#include "app/run_end.h"
#include "app/run_sequence.h"
#include "screen/screen.h"

namespace gagwire::testing {

void MemoryRun::go(TextScreen& screen, const std::string& command_line) {
  end([&] { return run_passes(command_line, screen, files); });
}

void MemoryRun::end(const std::function<Site()>& passes) {
  RunHost host{board.files(), output, errors, keyboard, display, prompts};
  status = run_to_end(passes, files, host);
  files_left_open = files.any_open();
}

void MemoryRun::go(const std::string& command_line) {
  Screen unseen;
  go(unseen, command_line);
}

// Builds a board and text file of its own over `host_files`, so the open-file check asks `through`
// and not the member `files`. Pauses still go to this run.
void MemoryRun::go_through(FileSystem& host_files, const std::string& command_line) {
  Screen unseen;
  Board through_board(host_files, [this](std::chrono::milliseconds wait) { pause(wait); });
  FileSystem& view = through_board.files();
  TextFile through(view);
  RunHost host{view, output, errors, keyboard, display, prompts};
  status = run_to_end([&] { return run_passes(command_line, unseen, through); }, through, host);
  files_left_open = through.any_open();
}

// Neither line may bring its own line end: "a" and "b" give a list of three lines, 18 bytes in
// all.
MemoryFileSystem memory_board(const std::string& first, const std::string& second) {
  MemoryFileSystem board;
  board.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
  board.files["GAGWIRE.DAT"].bytes = first + "\r\n" + second + "\r\nJuM BoTaRi\r\n";
  return board;
}

void run_on_memory_board(TextScreen& screen, const std::string& command_line,
                         const std::string& first, const std::string& second) {
  MemoryRun run;
  // Assigning replaces the contents but leaves run.fs the same object with its own mutex.
  run.fs = memory_board(first, second);
  run.go(screen, command_line);
  // Throwing keeps a caller from taking the screen of a failed run for a good one.
  if (run.status != kExitSuccess) {
    throw std::runtime_error("the run failed for \"" + command_line + "\": " + run.output.written);
  }
}

}  // namespace gagwire::testing
