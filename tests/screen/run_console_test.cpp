#include "screen/run_console.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/capturing_output.h"
#include "tests/support/recording_cell_console.h"
#include "tests/support/terminal_emulator.h"

namespace gagwire {
namespace {

using testing::CapturingOutput;
using testing::RecordingTerminal;

// The console flags decide, once, where printed text goes, whether the
// terminal is drawn on, and whether a failure prompts for a key.
TEST(RunConsoleTest, FlagsDecideTheRouteTheDisplayAndThePrompt) {
  const struct {
    ConsoleFlags flags;
    bool on_cells;
    bool prompts;
  } cases[] = {
      {{true, true}, true, true},
      {{false, true}, true, false},
      {{true, false}, false, false},
      {{false, false}, false, false},
  };
  for (const auto& c : cases) {
    const std::string name =
        std::to_string(c.flags.input_is_console) + "," + std::to_string(c.flags.output_is_console);
    CapturingOutput output;
    RecordingTerminal terminal;
    RunConsole console(c.flags, output, terminal, nullptr);
    console.display().start();
    console.screen().print_line("hello");
    console.display().finish();

    EXPECT_EQ(console.prompts_after_failure(), c.prompts) << name;
    EXPECT_EQ(console.cells().cell(1, 1).code == 'h', c.on_cells) << name;
    EXPECT_EQ(output.bytes, c.on_cells ? "" : "hello\r\n") << name;
    // Only a console's terminal is taken over and given back.
    EXPECT_EQ(terminal.all().empty(), !c.on_cells) << name;
  }
}

// A host whose console is written cell by cell has its cells drawn there;
// its terminal is never written to.
TEST(RunConsoleTest, ACellConsoleIsDrawnOnInsteadOfTheTerminal) {
  for (bool output_is_console : {true, false}) {
    CapturingOutput output;
    RecordingTerminal terminal;
    testing::RecordingCellConsole cell_console;
    RunConsole console({true, output_is_console}, output, terminal, &cell_console);
    console.display().start();
    console.screen().clear();
    console.screen().print_line("hello");
    console.display().finish();

    EXPECT_TRUE(terminal.all().empty()) << output_is_console;
    EXPECT_EQ(cell_console.cells[0][0].glyph == U'h', output_is_console) << output_is_console;
    EXPECT_EQ(cell_console.given_back, output_is_console ? 1 : 0) << output_is_console;
    EXPECT_EQ(output.bytes, output_is_console ? "" : "hello\r\n") << output_is_console;
  }
}

}  // namespace
}  // namespace gagwire
