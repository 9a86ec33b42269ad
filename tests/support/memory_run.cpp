#include "tests/support/memory_run.h"

#include <gtest/gtest.h>

#include "app/run_sequence.h"
#include "textio/text_file.h"

namespace gagwire::testing {

MemoryFileSystem memory_board(const std::string& first, const std::string& second) {
  MemoryFileSystem board;
  board.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
  board.files["GAGWIRE.DAT"].bytes = first + "\r\n" + second + "\r\nJuM BoTaRi\r\n";
  return board;
}

void run_on_board(TextScreen& screen, MemoryFileSystem& board, const std::string& command_line) {
  TextFile files(board);
  try {
    run_passes(command_line, screen, files);
    files.close_all(Site{Module::kGagwire, 0});
  } catch (const RunError& error) {
    ADD_FAILURE() << "the run failed with " << error.number << " for \"" << command_line << "\"";
  }
}

void run_on_memory_board(TextScreen& screen, const std::string& command_line,
                         const std::string& first, const std::string& second) {
  MemoryFileSystem board = memory_board(first, second);
  run_on_board(screen, board, command_line);
}

}  // namespace gagwire::testing
