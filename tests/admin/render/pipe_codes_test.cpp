// Pipe colour codes: a code where the colour changes, and text that a
// board could take for a code kept as text.

#include "admin/render/pipe_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/caller_cells.h"

namespace gagwire {
namespace {

using testing::CallerRows;
using testing::cells;
using testing::operator+;

// Compares the whole pipe-coded output for small grids of cells. The two halves of a colour have
// codes of their own, so only the half that changes is written, also when the end goes back to 7
// on 0. Backgrounds count from 16: 0x1E gives 14 and 16 + 1 = 17, and 0x9F, blink bit included,
// gives 16 + 9 = 25.
TEST(PipeCodesTest, CodesWhereTheColourChanges) {
  // A pipe of the text needs splitting only before two digits: |12 gets the current colour again
  // after the 1, while |3| stays whole.
  static const struct {
    const char* name;
    CallerRows rows;
    std::string file;
  } cases[] = {
      {"no cells, no codes", {{}, {}}, "\r\n\r\n"},
      {"the first cell sets both halves", {cells("A", 0x07)}, "|07|16A\r\n"},
      {"foreground only, then background only, then back at the end",
       {cells("A", 0x1E) + cells("B", 0x1A) + cells("C", 0x4A)},
       "|14|17A|10B|20C\r\n|07|16"},
      {"a blinking background", {cells("A", 0x9F) + cells("B", 0x1F)}, "|15|25A|17B\r\n|07|16"},
      {"a colour carries over to the next row",
       {cells("A", 0x0C), cells("B", 0x0C)},
       "|12|16A\r\nB\r\n|07"},
      {"a row of 80 cells wraps by itself",
       {cells(std::string(80, 'x'), 0x07), cells("y", 0x07)},
       "|07|16" + std::string(80, 'x') + "y\r\n"},
      {"a pipe and two digits of the text split by a code",
       {cells("|12 |3| 7|", 0x07)},
       "|07|16|1|072 |3| 7|\r\n"},
      {"the split follows the pipe across colours",
       {cells("|1", 0x07) + cells("5", 0x0E)},
       "|07|16|1|145\r\n|07"},
  };
  for (const auto& c : cases) EXPECT_EQ(admin::pipe_code_file(c.rows), c.file) << c.name;
}

}  // namespace
}  // namespace gagwire
