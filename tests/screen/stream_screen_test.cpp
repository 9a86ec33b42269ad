// The bytes printing writes when standard output is a file: text byte for
// byte, line ends as CR LF, and a line end wherever a text does not fit the
// rest of the stream's 80-column row; and what a normal run writes so.

#include "screen/stream_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/run_screens.h"
#include "tests/support/capturing_output.h"
#include "tests/support/memory_run.h"

namespace gagwire {
namespace {

using testing::CapturingOutput;

constexpr Site kTestSite{Module::kGagwire, 0x0ABC};

// Repeats a sequence of bytes, not just one char: times(42, kSide) gives 42 side codes, each with
// its own line end.
std::string times(std::size_t count, std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += bytes;
  return text;
}

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDoubleLine = "\xCD";
// Sides are printed as lines, so the stream gets a line end after each, wherever the side stands
// on the screen.
constexpr std::string_view kSide = "\xB3\r\n";
constexpr std::string_view kShadow = "\xB0";

// The stream column is noted in brackets where it decides a line end.
std::string expected_stream(const std::string& first, const std::string& second) {
  // Cursor moves and colours write nothing, so the boxes appear one after another and the column
  // at the end of one decides how the next breaks.
  std::string s;
  // Main frame: the top border ends its own line; each side is a line.
  s += "\xD5" + times(78, kDoubleLine) + "\xB8\r\n";
  // Two sides for each of the 21 rows between the borders, rows 2-22.
  s += times(42, kSide);
  // The bottom border is inline [81], so the first fill row starts a line.
  s += "\xD4" + times(78, kDoubleLine) + "\xBE";
  s += "\r\n" + std::string(78, ' ') + "\r\n";
  // With the row above this makes 21 fill rows. Each of these starts in column 1, since the one
  // before ended its line, so no extra line end comes first.
  s += times(20, std::string(78, ' ') + "\r\n");
  s += kLineEnd;  // the empty title
  s += std::string(kBanner) + "\r\n";
  s += "\r\n\r\n";

  // First joke box, from column 1.
  s += "\xD5" + times(74, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  s += "\xD4" + times(74, kDoubleLine) + "\xBE";  // [77]
  // From column 77 only four columns are left on the row.
  s += "\r\n" + std::string(74, ' ') + "\r\n";    // 74 blanks do not fit
  s += first + "\r\n";
  // Two shadow cells beside the box and 76 below it. They start in column 1 after the joke's line
  // end, so 78 codes lead to column 79.
  s += times(2 + 76, kShadow);  // [79]

  // Second joke box from column 79: the second line character reaches 81.
  s += "\xD5" + times(1, kDoubleLine) + "\r\n" + times(73, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  s += "\xD4" + times(74, kDoubleLine) + "\xBE";
  // The border before this has 76 codes from column 1 and ends at column 77 again, so the blanks
  // need a line end as in the first box.
  s += "\r\n" + std::string(74, ' ') + "\r\n";
  s += second + "\r\n";
  s += times(2 + 76, kShadow);  // [79]

  // Created box, width 29, from column 79.
  s += "\xD5" + times(1, kDoubleLine) + "\r\n" + times(27, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  // 1 + 28 + 1 codes from column 1 lead to column 31.
  s += "\xD4" + times(28, kDoubleLine) + "\xBE";  // [31]
  // The blanks take columns 31-58, so no line end comes before them, unlike in the wider boxes.
  s += std::string(28, ' ') + "\r\n";             // 28 blanks fit
  s += std::string(kCreatedNotice) + "\r\n";
  s += times(2 + 30, kShadow);  // [33]

  // Board box, width 43, from column 33.
  s += "\xD5" + times(42, kDoubleLine) + "\xB8\r\n";  // [77] before the line end
  s += times(2, kSide);
  s += "\xD4" + times(42, kDoubleLine) + "\xBE";  // [45]
  // From column 45 there are 36 columns left, too few for 42 blanks.
  s += "\r\n" + std::string(42, ' ') + "\r\n";
  s += std::string(kBoardNotice) + "\r\n";
  s += times(2 + 44, kShadow);  // [47]

  // Payment box, width 75, from column 47.
  s += "\xD5" + times(33, kDoubleLine) + "\r\n" + times(41, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  s += "\xD4" + times(74, kDoubleLine) + "\xBE";
  s += "\r\n" + std::string(74, ' ') + "\r\n";
  s += std::string(kPaymentNotice) + "\r\n";
  // The stream ends here without a closing line end.
  s += times(2 + 76, kShadow);
  return s;
}

TEST(StreamScreenTest, NormalRunWritesItsText) {
  const std::string& first = testing::kGoldenFirstLine;
  const std::string& second = testing::kGoldenSecondLine;
  CapturingOutput output;
  Screen screen;
  // The run prints through the wrapper: text goes to output, while the other calls act on the
  // Screen behind it, which is examined at the end.
  StreamScreen stream(screen, output);
  testing::run_on_memory_board(stream, "");

  const std::string expected = expected_stream(first, second);
  // Equal sizes are needed before the loop, which indexes both strings. Comparing byte by byte
  // reports the first difference and not two long dumps.
  ASSERT_EQ(output.bytes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(output.bytes[i], expected[i]) << "first difference at byte " << i;
  }

  // The cells show only what clear left; the cursor still moves.
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      ASSERT_EQ(screen.cell(row, column), (Cell{' ', 0x07})) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.attribute(), 0x07);
}

TEST(StreamScreenTest, TextBytesPassUnchanged) {
  constexpr char kLine[] = "Tab\there, NUL\0gone, ESC\x1b[31m, CR\rLF\n\x7f\xff";
  CapturingOutput output;
  Screen cells;
  StreamScreen stream(cells, output);
  // The explicit length carries the text past its zero byte; sizeof - 1 leaves out only the
  // literal's terminator.
  stream.print_line(std::string_view(kLine, sizeof kLine - 1));
  // The zero is dropped, 13 and 10 each turn into a CR LF pair, and print_line adds the last pair.
  EXPECT_EQ(output.bytes, "Tab\there, NULgone, ESC\x1b[31m, CR\r\nLF\r\n\x7f\xff\r\n");
}

struct Print {
  std::string text;
  // Inline unless stated, so an entry such as {"y"} ends no line.
  bool line = false;
};

TEST(StreamScreenTest, BytesAndLineEnds) {
  // A line end comes first when the column is past 1 and column + length - 1 exceeds 80. After 80
  // bytes an empty text gives 81 + 0 - 1 = 80 and adds nothing; after 100 bytes it gives 100 and
  // gets one. A zero byte counts in the length though it is not written: 80 + 2 - 1 = 81. A tab
  // from column 1 leads to 9, so 72 bytes fit and 73 do not.
  const struct {
    const char* name;
    // Printed in order to one stream, so each text starts at the column the one before it left.
    std::vector<Print> prints;
    std::string bytes;
  } cases[] = {
      {"a line", {{"abc", true}}, "abc\r\n"},
      {"an empty line", {{"", true}}, "\r\n"},
      {"13 and 10 each become a pair", {{"a\rb\nc\r\nd"}}, "a\r\nb\r\nc\r\n\r\nd"},
      {"0 is dropped", {{std::string("a\0b", 3), true}}, "ab\r\n"},
      {"other codes pass unchanged",
       {{"\x07\x08\x09\x0b\x0c\x1b[2J\xff\x80"}},
       "\x07\x08\x09\x0b\x0c\x1b[2J\xff\x80"},
      {"a text that fits its row",
       {{std::string(70, 'x')}, {"0123456789"}},
       std::string(70, 'x') + "0123456789"},
      {"a text that does not fit starts a line",
       {{std::string(74, 'x')}, {"0123456789"}},
       std::string(74, 'x') + "\r\n0123456789"},
      {"a long text from column 1 is not split", {{std::string(100, 'x')}}, std::string(100, 'x')},
      {"one byte at column 81", {{std::string(80, 'x')}, {"y"}}, std::string(80, 'x') + "\r\ny"},
      {"an empty text at column 81", {{std::string(80, 'x')}, {""}}, std::string(80, 'x')},
      {"an empty text past column 81 still gets a line end",
       {{std::string(100, 'x')}, {""}},
       std::string(100, 'x') + "\r\n"},
      {"a dropped 0 still counts for fitting",
       {{std::string(79, 'x')}, {std::string("\0y", 2)}},
       std::string(79, 'x') + "\r\ny"},
      {"a dropped 0 moves no column",
       {{std::string(79, std::string::value_type{0})}, {"yz"}},
       "yz"},
      {"the column restarts after a line end in the text",
       {{std::string(79, 'x')}, {"\r"}, {std::string(80, 'y')}},
       std::string(79, 'x') + "\r\n" + std::string(80, 'y')},
      {"the column restarts after 11",
       {{std::string(79, 'x')}, {"\x0b"}, {std::string(80, 'y')}},
       std::string(79, 'x') + "\x0b" + std::string(80, 'y')},
      {"the column restarts after 12",
       {{std::string(79, 'x')}, {"\x0c"}, {std::string(80, 'y')}},
       std::string(79, 'x') + "\x0c" + std::string(80, 'y')},
      {"a tab reaches the next tab stop",
       {{"\t"}, {std::string(72, 'y')}},
       "\t" + std::string(72, 'y')},
      {"text after a tab that does not fit",
       {{"\t"}, {std::string(73, 'y')}},
       "\t\r\n" + std::string(73, 'y')},
      {"a tab from column 3", {{"ab\t"}, {std::string(72, 'y')}}, "ab\t" + std::string(72, 'y')},
      {"the line end of a line restarts the column",
       {{std::string(79, 'x'), true}, {std::string(80, 'y')}},
       std::string(79, 'x') + "\r\n" + std::string(80, 'y')},
  };
  for (const auto& c : cases) {
    CapturingOutput output;
    Screen cells;
    StreamScreen screen(cells, output);
    for (const Print& print : c.prints) {
      if (print.line) {
        screen.print_line(print.text);
      } else {
        screen.print_inline(print.text);
      }
    }
    EXPECT_EQ(output.bytes, c.bytes) << c.name;
  }
}

TEST(StreamScreenTest, PrintedTextLeavesCellsAndCursorWhileOtherCallsActOnThem) {
  CapturingOutput output;
  Screen cells;
  StreamScreen screen(cells, output);
  screen.set_color(14, 1, kTestSite);
  screen.clear();
  screen.locate(10, 20, kTestSite);
  // On the cells these codes would ring, clear, go home and tab. The counts and the cursor checked
  // below show that none of them got there.
  screen.print_line("text\x07\x0c\x0b\t");
  // Long enough to wrap more than once if it were drawn on the cells.
  screen.print_inline(std::string(200, 'y'));
  EXPECT_EQ(cells.cursor_row(), 10);
  EXPECT_EQ(cells.cursor_column(), 20);
  EXPECT_EQ(cells.bells(), 0u);
  // The one clear is the explicit call above, not the code 12 in the text.
  EXPECT_EQ(cells.clears(), 1u);
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      ASSERT_EQ(cells.cell(row, column), (Cell{' ', 0x1E})) << row << "," << column;
    }
  }
  // Range errors still reach the caller through the wrapper.
  EXPECT_THROW(screen.locate(26, 1, kTestSite), RunError);
  EXPECT_THROW(screen.set_color(32, 0, kTestSite), RunError);
}

}  // namespace
}  // namespace gagwire
