// Plain text: the cells without their colours, in code page 437 for a
// board or in UTF-8 for mail.

#include "admin/render/plain_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/caller_cells.h"

namespace gagwire {
namespace {

using admin::TextEncoding;
using testing::CallerRows;
using testing::cells;
using testing::operator+;

// Compares the whole text written for small grids of cells, each case with its own encoding and
// line end. Colours leave no trace, so neighbouring cells of different colours simply join. Every
// row gets its line end, the empty ones and those of 80 cells too, where the colour-coded formats
// leave it to the wrap.
TEST(PlainTextTest, CellsWithoutColours) {
  // In UTF-8 each byte becomes its code page 437 glyph: 0x1B turns into an arrow and 0xFF into the
  // no-break space U+00A0.
  static const struct {
    const char* name;
    CallerRows rows;
    TextEncoding encoding;
    const char* line_end;
    std::string text;
  } cases[] = {
      {"rows of no cells", {{}, {}}, TextEncoding::kCp437, "\r\n", "\r\n\r\n"},
      {"colours dropped, bytes as they stand",
       {cells("\xDA\xC4", 0x1E) + cells("\xBF", 0x07), cells("\x01 x", 0x9C)},
       TextEncoding::kCp437,
       "\r\n",
       "\xDA\xC4\xBF\r\n\x01 x\r\n"},
      {"glyphs in UTF-8, control bytes included",
       {cells("\xDA\xC4\xBF", 0x1E), cells("\x01\x1B\xFF", 0x07)},
       TextEncoding::kUtf8,
       "\n",
       "┌─┐\n☺←\u00A0\n"},
      {"a full row is a line of its own",
       {cells(std::string(80, '='), 0x07), cells("x", 0x07)},
       TextEncoding::kUtf8,
       "\n",
       std::string(80, '=') + "\nx\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(admin::plain_text_file(c.rows, c.encoding, c.line_end), c.text) << c.name;
}

}  // namespace
}  // namespace gagwire
