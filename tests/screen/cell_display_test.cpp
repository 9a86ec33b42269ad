// The display of a console written cell by cell, checked against a console
// in memory: it must hold the screen's glyphs and colours and its cursor,
// and be sent no more than changed.

#include "screen/cell_display.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/attribute.h"
#include "screen/cp437.h"
#include "screen/screen.h"
#include "screen/vga_palette.h"
#include "tests/support/memory_run.h"
#include "tests/support/recording_cell_console.h"
#include "textio/run_error.h"

namespace gagwire {
namespace {

using testing::RecordingCellConsole;

constexpr Site kTestSite{Module::kGagwire, 0x0001};

// Whether the top-left `rows` by `columns` of the console show the screen:
// each cell its glyph's code point in its foreground and background.
::testing::AssertionResult shows(const RecordingCellConsole& console, const Screen& screen,
                                 int rows = Screen::kRows, int columns = Screen::kColumns) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      const Attribute attribute = Attribute::decode(cell.attribute);
      const ConsoleCell expected{cp437_code_point(cell.code),
                                 static_cast<std::uint8_t>(attribute.foreground),
                                 static_cast<std::uint8_t>(attribute.background)};
      const ConsoleCell& shown = console.cells[row - 1][column - 1];
      if (shown != expected) {
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column << ": code point "
               << static_cast<unsigned>(shown.glyph) << " in " << int{shown.foreground} << " on "
               << int{shown.background} << ", expected " << static_cast<unsigned>(expected.glyph)
               << " in " << int{expected.foreground} << " on " << int{expected.background};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(CellDisplayTest, RunScreensShowCellForCell) {
  const struct {
    const char* name;
    const char* command_line;
  } cases[] = {{"normal run", ""}, {"no-board run", "/NOBBS"}, {"reset run", "/R"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    RecordingCellConsole console;
    CellDisplay display(screen, console);
    display.start();
    testing::run_on_memory_board(screen, c.command_line);
    display.flush();
    EXPECT_TRUE(shows(console, screen));
    EXPECT_EQ(console.cursor_row, screen.cursor_row() - 1);
    EXPECT_EQ(console.cursor_column, screen.cursor_column() - 1);
    EXPECT_TRUE(console.cursor_hidden);
    // The run cleared the screen once: the window is blanked once, in the
    // console's own colours, and the screen drawn over it a row at a time.
    EXPECT_EQ(console.clears, 1);
    EXPECT_LE(console.draws.size(), std::size_t{Screen::kRows});
    display.finish();
    EXPECT_EQ(console.given_back, 1);
    EXPECT_FALSE(console.cursor_hidden);
  }
}

TEST(CellDisplayTest, TheNormalScreenStartsWithItsFrameCorner) {
  // Read off the console itself, so that a fault shared by the display and
  // the check above cannot hide: the top-left corner of the main frame is
  // U+2552 in yellow on blue, and the shadow of the first joke box is
  // U+2591 in black on black.
  Screen screen;
  RecordingCellConsole console;
  CellDisplay display(screen, console);
  display.start();
  testing::run_on_memory_board(screen, "");
  display.finish();
  EXPECT_EQ(console.cells[0][0], (ConsoleCell{U'\u2552', 14, 1}));
  EXPECT_EQ(console.cells[4][78], (ConsoleCell{U'\u2591', 0, 0}));
}

TEST(CellDisplayTest, TakesOverWithTheVgaColours) {
  Screen screen;
  RecordingCellConsole console;
  CellDisplay display(screen, console);
  display.start();
  ASSERT_TRUE(console.colours.has_value());
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    const Rgb& rgb = kVgaPalette[i];
    EXPECT_EQ((*console.colours)[i], std::uint32_t{rgb.red} << 16 | rgb.green << 8 | rgb.blue)
        << "colour " << i;
  }
  EXPECT_EQ((*console.colours)[6], 0xAA5500u);  // brown, not dark yellow
}

TEST(CellDisplayTest, SendsOnlyWhatChanged) {
  Screen screen;
  RecordingCellConsole console;
  CellDisplay display(screen, console);
  display.start();
  screen.clear();
  display.flush();
  const std::size_t draws = console.draws.size();
  const int moves = console.cursor_moves;

  // Nothing new: nothing drawn, the cursor not even moved.
  display.flush();
  EXPECT_EQ(console.draws.size(), draws);
  EXPECT_EQ(console.cursor_moves, moves);

  // Two cells of one row: one run of cells, then the cursor after them.
  screen.locate(7, 10, kTestSite);
  screen.print_inline("ab");
  display.flush();
  ASSERT_EQ(console.draws.size(), draws + 1);
  EXPECT_EQ(console.draws.back().row, 6);
  EXPECT_EQ(console.draws.back().column, 9);
  EXPECT_EQ(console.draws.back().count, 2);
  EXPECT_EQ(console.cells[6][9].glyph, U'a');
  EXPECT_EQ(console.cursor_row, 6);
  EXPECT_EQ(console.cursor_column, 11);
  EXPECT_EQ(console.clears, 1);
}

TEST(CellDisplayTest, BeforeTheFirstClearTheOldCellsStay) {
  // Until the run clears the screen the console keeps what it showed, which
  // the untouched screen stands for: nothing is drawn over it.
  Screen screen;
  RecordingCellConsole console;
  CellDisplay display(screen, console);
  display.start();
  display.flush();
  EXPECT_TRUE(console.draws.empty());
  EXPECT_EQ(console.cells[0][0], RecordingCellConsole::kOld);
}

TEST(CellDisplayTest, BlinkIsDroppedAndTheBackgroundKept) {
  Screen screen;
  RecordingCellConsole console;
  CellDisplay display(screen, console);
  display.start();
  screen.set_color(30, 3, kTestSite);  // blinking yellow on cyan
  screen.clear();
  screen.print_inline("x");
  display.flush();
  EXPECT_EQ(console.cells[0][0], (ConsoleCell{U'x', 14, 3}));
}

TEST(CellDisplayTest, Column81ShowsAsColumn80) {
  Screen screen;
  RecordingCellConsole console;
  CellDisplay display(screen, console);
  display.start();
  screen.clear();
  screen.locate(3, 80, kTestSite);
  screen.print_inline("z");
  ASSERT_EQ(screen.cursor_column(), 81);
  display.flush();
  EXPECT_EQ(console.cursor_row, 2);
  EXPECT_EQ(console.cursor_column, 79);
}

TEST(CellDisplayTest, SmallerWindowShowsWhatFits) {
  Screen screen;
  RecordingCellConsole console(TerminalSize{20, 60});
  CellDisplay display(screen, console);
  display.start();
  testing::run_on_memory_board(screen, "");
  display.flush();
  EXPECT_TRUE(shows(console, screen, 20, 60));
  for (const auto& draw : console.draws) {
    EXPECT_LT(draw.row, 20);
    EXPECT_LE(draw.column + draw.count, 60);
  }
  // The cursor of row 24 stands at the window's last row.
  EXPECT_EQ(console.cursor_row, 19);
}

TEST(CellDisplayTest, BellRingsOncePerFlush) {
  Screen screen;
  RecordingCellConsole console;
  CellDisplay display(screen, console);
  display.start();
  screen.clear();
  screen.print_inline("\a\a");
  display.flush();
  EXPECT_EQ(console.bells, 1);
  display.flush();
  EXPECT_EQ(console.bells, 1);
  screen.print_inline("\a");
  display.flush();
  EXPECT_EQ(console.bells, 2);
}

TEST(CellDisplayTest, GivenBackWhenDestroyedAfterStart) {
  Screen screen;
  RecordingCellConsole console;
  {
    CellDisplay display(screen, console);
    display.start();
  }
  EXPECT_EQ(console.given_back, 1);
  { CellDisplay display(screen, console); }
  EXPECT_EQ(console.given_back, 1);  // never taken over, nothing given back
}

}  // namespace
}  // namespace gagwire
