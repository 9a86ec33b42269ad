#ifndef GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_
#define GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_

#include <string>

#include "screen/text_screen.h"
#include "tests/support/memory_file_system.h"

namespace gagwire::testing {

// The joke pair of the golden screens.
inline const std::string kGoldenFirstLine = "Why did the modem cross the road?";
inline const std::string kGoldenSecondLine = "To get to the other sidetone.";

// A board in memory whose counter holds 1 and whose list holds the one
// joke `first`, `second`.
MemoryFileSystem memory_board(const std::string& first = kGoldenFirstLine,
                              const std::string& second = kGoldenSecondLine);

// Runs the passes for `command_line` on `screen` through the real run
// sequence, on `board`, and closes what the run left open as its end
// would. A RunError fails the current test.
void run_on_board(TextScreen& screen, MemoryFileSystem& board, const std::string& command_line);

// run_on_board on a fresh memory_board(first, second).
void run_on_memory_board(TextScreen& screen, const std::string& command_line,
                         const std::string& first = kGoldenFirstLine,
                         const std::string& second = kGoldenSecondLine);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_MEMORY_RUN_H_
