// Ctrl-A colour codes: a code where the colour changes, N where bright or
// blink must go, and a Ctrl-A of the text as its own code.

#include "admin/render/ctrl_a_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/caller_cells.h"

namespace gagwire {
namespace {

using testing::CallerRows;
using testing::cells;
using testing::operator+;

// Compares the whole output of the Ctrl-A writer with the expected bytes for small grids of cells.
// N comes before the first cell and stands for 0x07; from there only what differs gets a code.
// Bright and blink go away only through N, so the colours still wanted are set again after it:
// 0x0C then 0x04 gives N and R.
TEST(CtrlACodesTest, CodesWhereTheColourChanges) {
  // A hex escape swallows every hex digit behind it, so the literals are split after \x01 where a
  // digit or a letter from A to F follows.
  static const struct {
    const char* name;
    CallerRows rows;
    std::string file;
  } cases[] = {
      {"no cells, no codes", {{}, {}}, "\r\n\r\n"},
      {"the first cell starts from normal", {cells("A", 0x07)}, "\x01NA\r\n"},
      {"bright yellow on blue, back to normal at the end",
       {cells("A", 0x1E)},
       "\x01N\x01H\x01Y\x01"
       "4A\r\n\x01N"},
      {"the PC's colour numbers in the codes' own order",
       {cells("A", 0x41) + cells("B", 0x63) + cells("C", 0x35)},
       "\x01N\x01"
       "B\x01"
       "1A\x01"
       "C\x01"
       "3B\x01M\x01"
       "6C\r\n\x01N"},
      {"bright goes: back to normal first",
       {cells("A", 0x0C) + cells("B", 0x04)},
       "\x01N\x01H\x01RA\x01N\x01RB\r\n\x01N"},
      {"blink", {cells("A", 0x87) + cells("B", 0x07)}, "\x01N\x01IA\x01NB\r\n"},
      {"a background back to black",
       {cells("A", 0x17) + cells("B", 0x07)},
       "\x01N\x01"
       "4A\x01"
       "0B\r\n"},
      {"a row of 80 cells wraps by itself",
       {cells(std::string(80, 'x'), 0x07), cells("y", 0x07)},
       "\x01N" + std::string(80, 'x') + "y\r\n"},
      {"a Ctrl-A of the text",
       {cells("\x01!", 0x07)},
       "\x01N\x01"
       "A!\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(admin::ctrl_a_code_file(c.rows), c.file) << c.name;
}

}  // namespace
}  // namespace gagwire
