// The bytes a normal run's screen steps write when standard output is a
// file: text byte for byte, line ends as CR LF, and a line end wherever a
// text does not fit the rest of the stream's 80-column row.

#include <string>

#include <gtest/gtest.h>

#include "tests/support/capturing_output.h"
#include "tests/support/run_screen_steps.h"

#include "screen/run_screens.h"

namespace gagwire {
namespace {

using testing::CapturingOutput;

std::string times(std::size_t count, std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += bytes;
  return text;
}

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDoubleLine = "\xCD";
constexpr std::string_view kSide = "\xB3\r\n";
constexpr std::string_view kShadow = "\xB0";

// The stream column is noted in brackets where it decides a line end.
std::string expected_stream(const std::string& first, const std::string& second) {
  std::string s;
  // Main frame: the top border ends its own line; each side is a line.
  s += "\xD5" + times(78, kDoubleLine) + "\xB8\r\n";
  s += times(42, kSide);
  // The bottom border is inline [81], so the first fill row starts a line.
  s += "\xD4" + times(78, kDoubleLine) + "\xBE";
  s += "\r\n" + std::string(78, ' ') + "\r\n";
  s += times(20, std::string(78, ' ') + "\r\n");
  s += kLineEnd;  // the empty title
  s += std::string(kBanner) + "\r\n";
  s += "\r\n\r\n";

  // First joke box, from column 1.
  s += "\xD5" + times(74, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  s += "\xD4" + times(74, kDoubleLine) + "\xBE";            // [77]
  s += "\r\n" + std::string(74, ' ') + "\r\n";              // 74 blanks do not fit
  s += first + "\r\n";
  s += times(2 + 76, kShadow);                                // [79]

  // Second joke box from column 79: the second line character reaches 81.
  s += "\xD5" + times(1, kDoubleLine) + "\r\n" + times(73, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  s += "\xD4" + times(74, kDoubleLine) + "\xBE";
  s += "\r\n" + std::string(74, ' ') + "\r\n";
  s += second + "\r\n";
  s += times(2 + 76, kShadow);                                // [79]

  // Created box, width 29, from column 79.
  s += "\xD5" + times(1, kDoubleLine) + "\r\n" + times(27, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  s += "\xD4" + times(28, kDoubleLine) + "\xBE";            // [31]
  s += std::string(28, ' ') + "\r\n";                       // 28 blanks fit
  s += std::string(kCreatedNotice) + "\r\n";
  s += times(2 + 30, kShadow);                                // [33]

  // Board box, width 43, from column 33.
  s += "\xD5" + times(42, kDoubleLine) + "\xB8\r\n";        // [77] before the line end
  s += times(2, kSide);
  s += "\xD4" + times(42, kDoubleLine) + "\xBE";            // [45]
  s += "\r\n" + std::string(42, ' ') + "\r\n";
  s += std::string(kBoardNotice) + "\r\n";
  s += times(2 + 44, kShadow);                                // [47]

  // Payment box, width 75, from column 47.
  s += "\xD5" + times(33, kDoubleLine) + "\r\n" + times(41, kDoubleLine) + "\xB8\r\n";
  s += times(2, kSide);
  s += "\xD4" + times(74, kDoubleLine) + "\xBE";
  s += "\r\n" + std::string(74, ' ') + "\r\n";
  s += std::string(kPaymentNotice) + "\r\n";
  s += times(2 + 76, kShadow);
  return s;
}

TEST(StreamOutputTest, NormalRunScreenStepsWriteTheirText) {
  const std::string& first = testing::kGoldenFirstLine;
  const std::string& second = testing::kGoldenSecondLine;
  CapturingOutput output;
  Screen screen(&output);
  testing::draw_normal_run(screen);

  const std::string expected = expected_stream(first, second);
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

TEST(StreamOutputTest, JokeLineBytesPassUnchanged) {
  constexpr char kLine[] = "Tab\there, NUL\0gone, ESC\x1b[31m, CR\rLF\n\x7f\xff";
  const std::string first(kLine, sizeof kLine - 1);
  CapturingOutput output;
  Screen screen(&output);
  std::string box_title;
  screen.clear();
  output.bytes.clear();
  draw_joke_boxes(screen, first, "", box_title);
  EXPECT_NE(output.bytes.find("Tab\there, NULgone, ESC\x1b[31m, CR\r\nLF\r\n\x7f\xff\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace gagwire
