/*
 * These tests send a program run to an in-memory board and read back the 80x25 cells it leaves on
 * a Screen. Two kinds of check back each other up: whole screens are compared with stored goldens,
 * and hand-written tables of Placed entries pin chosen stretches of a row by code and colour.
 * expect_placed hands those entries to shown_at, which collects the cells into a Shown that can be
 * compared and printed. A last test varies the second joke line to find the lengths at which its
 * box changes. Texts are raw screen codes, one char per cell.
 */
#include "screen/run_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/cp437.h"
#include "tests/support/golden_screen.h"
#include "tests/support/memory_run.h"

namespace gagwire {
namespace {

using testing::run_on_memory_board;

const std::string& kFirstLine = testing::kGoldenFirstLine;
const std::string& kSecondLine = testing::kGoldenSecondLine;

// What stands in `row` from `column` on: the codes and, when all cells
// share one, their attribute (-1 when they differ).
struct Shown {
  std::string text;
  int attribute;
  bool operator==(const Shown&) const = default;
};

// googletest uses this to print a mismatch. The cast keeps codes from 0x80 up from turning
// negative where char is signed, and std::dec undoes the sticky std::hex for whatever is printed
// next. Mixed colours (-1) show up as a run of f digits.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  out << "\"";
  for (char code : shown.text) out << cp437_utf8(static_cast<std::uint8_t>(code));
  return out << "\" in " << std::hex << shown.attribute << std::dec;
}

// The first cell sets the attribute to compare with. Once a cell differs the value is -1, which
// later cells cannot undo. The stretch does not wrap, so column + length - 1 must stay within 80.
Shown shown_at(const Screen& screen, int row, int column, std::size_t length) {
  Shown shown{"", screen.cell(row, column).attribute};
  for (std::size_t i = 0; i < length; ++i) {
    const Cell& cell = screen.cell(row, column + static_cast<int>(i));
    shown.text += static_cast<char>(cell.code);
    if (cell.attribute != shown.attribute) shown.attribute = -1;
  }
  return shown;
}

std::string repeated(std::size_t count, char code) { return std::string(count, code); }

// 1 + 78 + 1 codes, exactly the 80 columns of a row.
const std::string kTopBorder = "\xD5" + repeated(78, '\xCD') + "\xB8";
const std::string kBottomBorder = "\xD4" + repeated(78, '\xCD') + "\xBE";

struct Placed {
  int row;
  int column;
  std::string text;
  int attribute;
};

// The length of the text decides how many cells are read. An attribute of -1 demands mixed colours
// without telling which, as for a row where the frame's sides meet a box's shadow. EXPECT lets one
// run report every wrong entry.
void expect_placed(const Screen& screen, const char* mode, const std::vector<Placed>& placed) {
  for (const Placed& p : placed) {
    EXPECT_EQ(shown_at(screen, p.row, p.column, p.text.size()), (Shown{p.text, p.attribute}))
        << mode << " at " << p.row << "," << p.column;
  }
}

// Each mode's screen as the run sequence draws it.
TEST(RunScreensTest, GoldenScreens) {
  const struct {
    const char* name;
    const char* command_line;
  } cases[] = {{"normal", ""}, {"no_board", "/NOBBS"}, {"reset", "/R"}};
  // A new Screen for every run, so that no cells or cursor position carry over from the mode
  // before.
  for (const auto& c : cases) {
    Screen screen;
    run_on_memory_board(screen, c.command_line);
    EXPECT_TRUE(testing::matches_golden(screen, c.name));
  }
}

// The goldens are only as right as these checks of the layout tables.
TEST(RunScreensTest, NormalRunLayout) {
  Screen screen;
  run_on_memory_board(screen, "");
  const std::string shadow(1, '\xB0');
  // The numbers follow from the box edges. The first joke box covers columns 3-78 (1 + 74 + 1) and
  // rows 4-6; its shadow lies one cell right and down, in column 79 of rows 5-6 and columns 4-79
  // of row 7, so column 3 of row 7 keeps the frame's colour. On row 17 two shadows, 4-33 and
  // 36-79, leave a gap at 34-35.
  expect_placed(screen, "normal",
                {
                    {1, 1, kTopBorder, 0x1E},
                    {2, 1, "\xB3 ", 0x1E},
                    {2, 21, " " + std::string(kBanner) + " ", 0x1E},
                    {2, 80, "\xB3", 0x1E},
                    {4, 3, "\xD5" + repeated(74, '\xCD') + "\xB8", 0x4E},
                    {5, 3, "\xB3" + repeated(20, ' '), 0x4E},
                    {5, 24, kFirstLine + repeated(21, ' ') + "\xB3", 0x4E},
                    {5, 79, shadow, 0x00},
                    {6, 79, shadow, 0x00},
                    {7, 3, " ", 0x1E},
                    {7, 4, repeated(76, '\xB0'), 0x00},
                    {10, 26, kSecondLine, 0x4E},
                    {12, 4, repeated(76, '\xB0'), 0x00},
                    {14, 3, "\xD5" + repeated(28, '\xCD') + "\xB8", 0x3E},
                    {15, 3, "\xB3" + std::string(kCreatedNotice) + "\xB3", 0x3E},
                    {15, 33, shadow, 0x00},
                    {14, 35, "\xD5" + repeated(42, '\xCD') + "\xB8", 0x3E},
                    {15, 38, std::string(kBoardNotice), 0x3E},
                    {15, 79, shadow, 0x00},
                    {16, 79, shadow, 0x00},
                    {17, 4, repeated(30, '\xB0'), 0x00},
                    {17, 34, "  ", 0x1E},
                    {17, 36, repeated(44, '\xB0'), 0x00},
                    {19, 3, "\xD5" + repeated(74, '\xCD') + "\xB8", 0x3E},
                    {20, 8, std::string(kPaymentNotice), 0x3E},
                    {20, 79, shadow, 0x00},
                    {21, 79, shadow, 0x00},
                    {22, 1, "\xB3  " + repeated(76, '\xB0') + "\xB3", -1},
                    {23, 1, kBottomBorder, 0x1E},
                    {24, 1, repeated(80, ' '), 0x07},
                    {25, 1, repeated(80, ' '), 0x07},
                });
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.attribute(), 0x07);
}

TEST(RunScreensTest, NoBoardRunLayout) {
  Screen screen;
  run_on_memory_board(screen, "/NOBBS");
  std::vector<Placed> placed = {
      {1, 1, kTopBorder, 0x1E},
      {2, 22, std::string(kBanner), 0x1E},
      {5, 24, kFirstLine, 0x4E},
      {10, 26, kSecondLine, 0x4E},
      {12, 1, "\xB3  " + repeated(76, '\xB0') + "\xB3", -1},
      {13, 1, kBottomBorder, 0x1E},
  };
  // Rows below the frame must be blank in light grey, which shows that the frame's colours did not
  // leak past its bottom border on row 13.
  for (int row = 14; row <= 25; ++row) placed.push_back({row, 1, repeated(80, ' '), 0x07});
  expect_placed(screen, "no-board", placed);
  EXPECT_EQ(screen.cursor_row(), 15);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(RunScreensTest, ResetRunLayout) {
  Screen screen;
  run_on_memory_board(screen, "/R");
  // Row 2 adds up to 80 only with a 39-code banner: columns 1-19, 20-58 and 59-80. kResetMessage
  // must not exceed 80 codes, because 80 minus its size is unsigned and would wrap to a huge
  // count.
  std::vector<Placed> placed = {
      {1, 1, kTopBorder, 0x1E},
      {2, 1, "\xB3" + repeated(18, ' '), 0x1E},
      {2, 20, std::string(kBanner), 0x1E},
      {2, 59, repeated(21, ' ') + "\xB3", 0x1E},
      {3, 1, kBottomBorder, 0x1E},
      {6, 1, std::string(kResetMessage) + repeated(80 - kResetMessage.size(), ' '), 0x07},
  };
  for (int row : {4, 5, 7, 8, 24, 25}) placed.push_back({row, 1, repeated(80, ' '), 0x07});
  expect_placed(screen, "reset", placed);
  EXPECT_EQ(screen.cursor_row(), 7);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(RunScreensTest, JokeLinesAgainstTheBoxWidth) {
  const struct {
    const char* name;
    std::string line;
    int column;  // where the line starts; 0: not shown
    std::string shown;
  } cases[] = {
      {"empty", "", 0, ""},
      {"74 characters overwrite the left border", repeated(74, 'x'), 3, repeated(74, 'x')},
      {"73 characters", repeated(73, 'x'), 4, repeated(73, 'x')},
      {"75 characters are not shown", repeated(75, 'x'), 0, ""},
      // Placed by its length in bytes; the bell takes no cell.
      {"a line of controls", "\x1b[2J\x07\x08", 37, "\x1b[2J\x08"},
  };
  for (const auto& c : cases) {
    Screen screen;
    // The varied line goes in as the second joke line, whose box has its text on row 10.
    run_on_memory_board(screen, "", kFirstLine, c.line);

    std::string row = "\xB3" + repeated(74, ' ') + "\xB3";  // columns 3-78
    // Subtracting 3 turns a screen column into an index into the row. With 74 characters at column
    // 3, indexes 0-73 are replaced: the left border goes, while a blank and the right border
    // remain.
    if (c.column != 0) row.replace(c.column - 3, c.shown.size(), c.shown);
    EXPECT_EQ(shown_at(screen, 10, 3, 76), (Shown{row, 0x4E})) << c.name;
    // At 75 characters the box loses its shadow along with the text, though its borders are still
    // drawn. Both the right shadow (column 79) and the one below (row 12) are probed.
    const std::string shadow = c.line.size() < 75 ? "\xB0" : " ";
    EXPECT_EQ(shown_at(screen, 10, 79, 1).text, shadow) << c.name;
    EXPECT_EQ(shown_at(screen, 12, 4, 1).text, shadow) << c.name;
  }
}

}  // namespace
}  // namespace gagwire
