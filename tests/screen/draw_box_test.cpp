/*
 * Draws boxes on a screen in memory and compares the result with pictures, cursor positions and
 * error sites written out by hand. Most box tests first cover the screen with dots, call draw_box,
 * then read cells back as glyphs and attribute letters, so a cell written by mistake shows as
 * clearly as one left out. Title placement, the missing shadow at width 79 and the failures have
 * tests of their own. The rounding that the expected title positions follow is also checked
 * directly, both for its halves and for its overflow at the sixteen-bit limits.
 */
#include "screen/draw_box.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "screen/screen.h"

namespace gagwire {
namespace {

// Helpers locate with this kGagwire site, while failures inside draw_box are expected to carry
// kWinbox, so the two cannot be mistaken for each other.
constexpr Site kTestSite{Module::kGagwire, 0x0ABC};
// The pictured boxes start at row 2, column 2 and with their shadow reach at most row 5, column 9,
// so a margin of dots surrounds them and an overshoot shows.
constexpr int kPictureRows = 6;
constexpr int kPictureColumns = 11;

// The numbers of a box; the title comes apart.
struct Numbers {
  // Cases fill these by position, so the order matters: width comes before bottom, and left comes
  // last of the four. The bottom is the last inside row, with the border one row below it, and the
  // right border stands at left + width. With top 2, width 6, bottom 3, left 2 the corners are at
  // rows 2 and 4, columns 2 and 8, and the shadow takes column 9 and row 5.
  std::int16_t top, width, bottom, left, foreground, background, style, fill, shadow,
      shadow_foreground, shadow_background;
};

// The title goes between fill and shadow here, so the list must keep the field order of BoxSpec.
BoxSpec box_of(const Numbers& n, std::string_view title) {
  return {n.top,   n.width, n.bottom, n.left,   n.foreground,        n.background,
          n.style, n.fill,  title,    n.shadow, n.shadow_foreground, n.shadow_background};
}

// Every cell holds '.' in light grey on black, so that every cell the box
// touches shows.
void fill_with_dots(Screen& screen) {
  // No colour is set here: the dots take the screen's current attribute, so the screen must still
  // have its starting light grey on black for the 0x07 checks to hold.
  screen.clear();
  for (int row = 1; row <= Screen::kRows; ++row) {
    // Each row needs its own locate, because printing 80 characters leaves the cursor past the
    // last column instead of relying on a wrap.
    screen.locate(row, 1, kTestSite);
    screen.print_inline(std::string(Screen::kColumns, '.'));
  }
}

std::string glyph_row(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kPictureColumns; ++column) {
    // A glyph may take several bytes in UTF-8, so the result is compared as a whole and must not
    // be indexed by column.
    text += cp437_utf8(screen.cell(row, column).code);
  }
  return text;
}

// Attributes as one letter each: '.' light grey on black, 'R' yellow on
// red, 's' black on black.
std::string attribute_row(const Screen& screen, int row) {
  std::string keys;
  for (int column = 1; column <= kPictureColumns; ++column) {
    switch (screen.cell(row, column).attribute) {
      case 0x07:
        keys += '.';
        break;
      case 0x4E:
        keys += 'R';
        break;
      case 0x00:
        keys += 's';
        break;
      default:
        // An unexpected attribute still yields one letter, so the columns stay aligned and the
        // comparison fails at the right place.
        keys += '?';
        break;
    }
  }
  return keys;
}

bool untouched_outside_picture(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (row <= kPictureRows && column <= kPictureColumns) continue;
      // Both glyph and attribute must match, so a blank or a colour change beyond the picture is
      // caught too.
      if (screen.cell(row, column) != Cell{'.', 0x07}) return false;
    }
  }
  return true;
}

TEST(DrawBoxTest, Pictures) {
  // The fill has three outcomes: 1 blanks the inside, 0 leaves it and writes the title in light
  // grey on black, and another value leaves it but keeps the frame colours for the title. The
  // cursor tells how drawing ended: column 1 of the row below the title without a shadow, or just
  // after the last shadow cell with one, as in row 5, column 10.
  const struct {
    const char* name;
    Numbers numbers;
    const char* title;
    std::vector<std::string> glyphs;      // rows 1-6, columns 1-11
    std::vector<std::string> attributes;  // the same cells
    int cursor_row, cursor_column;
  } cases[] = {
      {"style 2, filled, title and shadow",
       {2, 6, 3, 2, 14, 4, kDoubleHorizontalFrame, 1, 1, 0, 0},
       "ab",
       {"...........", ".╒═════╕...", ".│ ab  │░..", ".╘═════╛░..", "..░░░░░░░..", "..........."},
       {"...........", ".RRRRRRR...", ".RRRRRRRs..", ".RRRRRRRs..", "..sssssss..", "..........."},
       5,
       10},
      {"style 0 unfilled: title in light grey on black",
       {2, 6, 3, 2, 14, 4, kDoubleFrame, 0, 0, 0, 0},
       "ab",
       {"...........", ".╔═════╗...", ".║.ab..║...", ".╚═════╝...", "...........", "..........."},
       {"...........", ".RRRRRRR...", ".R.....R...", ".RRRRRRR...", "...........", "..........."},
       4,
       1},
      {"style 1, odd title rounds its half up to even",
       {2, 6, 3, 2, 14, 4, kSingleFrame, 1, 1, 0, 0},
       "abc",
       {"...........", ".┌─────┐...", ".│abc  │░..", ".└─────┘░..", "..░░░░░░░..", "..........."},
       {"...........", ".RRRRRRR...", ".RRRRRRRs..", ".RRRRRRRs..", "..sssssss..", "..........."},
       5,
       10},
      {"style 3, odd title rounds its half down to even",
       {2, 6, 3, 2, 14, 4, kDoubleVerticalFrame, 1, 1, 0, 0},
       "abcde",
       {"...........", ".╓─────╖...", ".║abcde║░..", ".╙─────╜░..", "..░░░░░░░..", "..........."},
       {"...........", ".RRRRRRR...", ".RRRRRRRs..", ".RRRRRRRs..", "..sssssss..", "..........."},
       5,
       10},
      {"unknown style: no frame, the rest as usual",
       {2, 6, 3, 2, 14, 4, 9, 1, 1, 0, 0},
       "ab",
       {"...........", "...........", ".. ab  .░..", "........░..", "..░░░░░░░..", "..........."},
       {"...........", "...........", "..RRRRR.s..", "........s..", "..sssssss..", "..........."},
       5,
       10},
      {"no inside rows: title on the top border",
       {2, 6, 2, 2, 14, 4, kDoubleHorizontalFrame, 1, 1, 0, 0},
       "ab",
       {"...........", ".╒═ab══╕...", ".╘═════╛░..", "..░░░░░░░..", "...........", "..........."},
       {"...........", ".RRRRRRR...", ".RRRRRRRs..", "..sssssss..", "...........", "..........."},
       4,
       10},
      {"title as long as the width: not shown, no shadow",
       {2, 6, 3, 2, 14, 4, kDoubleHorizontalFrame, 1, 1, 0, 0},
       "abcdef",
       {"...........", ".╒═════╕...", ".│     │...", ".╘═════╛...", "...........", "..........."},
       {"...........", ".RRRRRRR...", ".RRRRRRR...", ".RRRRRRR...", "...........", "..........."},
       4,
       1},
      {"width 1: corners only, the loops run no times",
       {2, 1, 3, 2, 14, 4, kDoubleHorizontalFrame, 1, 1, 0, 0},
       "",
       {"...........", ".╒╕........", ".││░.......", ".╘╛░.......", "..░░.......", "..........."},
       {"...........", ".RR........", ".RRs.......", ".RRs.......", "..ss.......", "..........."},
       5,
       5},
      {"fill neither 0 nor 1: no blanks, title in the frame colours",
       {2, 6, 3, 2, 14, 4, kDoubleHorizontalFrame, 2, 0, 0, 0},
       "ab",
       {"...........", ".╒═════╕...", ".│.ab..│...", ".╘═════╛...", "...........", "..........."},
       {"...........", ".RRRRRRR...", ".R.RR..R...", ".RRRRRRR...", "...........", "..........."},
       4,
       1},
  };
  for (const auto& c : cases) {
    Screen screen;
    fill_with_dots(screen);
    draw_box(screen, box_of(c.numbers, c.title));
    for (int row = 1; row <= kPictureRows; ++row) {
      EXPECT_EQ(glyph_row(screen, row), c.glyphs[row - 1]) << c.name << ", row " << row;
      EXPECT_EQ(attribute_row(screen, row), c.attributes[row - 1]) << c.name << ", row " << row;
    }
    EXPECT_TRUE(untouched_outside_picture(screen)) << c.name;
    EXPECT_EQ(screen.cursor_row(), c.cursor_row) << c.name;
    EXPECT_EQ(screen.cursor_column(), c.cursor_column) << c.name;
    // Whatever colours the box used, light grey on black must be current again afterwards.
    EXPECT_EQ(screen.attribute(), 0x07) << c.name;
  }
}

TEST(DrawBoxTest, TitlePosition) {
  // The expected row is halfway between the top and bottom borders, and the column is the middle
  // of the box less half the title, with each half rounded to even on its own. For 39 characters
  // in width 79 at left 1, the middle 40.5 gives 40 and 19.5 gives 20, so the title starts in
  // column 20; rounding only once would give 21.
  const struct {
    std::int16_t top, bottom, left, width;
    int length;
    int row, column;  // where the title starts
  } cases[] = {
      {4, 5, 3, 75, 28, 5, 26},     {14, 15, 3, 29, 28, 15, 4}, {1, 2, 1, 79, 39, 2, 20},
      {4, 5, 3, 75, 27, 5, 26},     {4, 5, 3, 75, 74, 5, 3},    {4, 5, 3, 75, 73, 5, 4},
      {14, 15, 35, 43, 36, 15, 38}, {19, 20, 3, 75, 64, 20, 8}, {1, 3, 1, 10, 1, 2, 6},
      {1, 4, 1, 10, 2, 3, 5},
  };
  for (const auto& c : cases) {
    Screen screen;
    fill_with_dots(screen);
    std::string title;
    // Letters differ from the dots and blanks around them, and the alphabet repeats after 26, so a
    // title of 28 ends in 'b'. Checking both ends catches a shifted or shortened title.
    for (int i = 0; i < c.length; ++i) title += static_cast<char>('a' + i % 26);
    const std::string shown = title;
    draw_box(screen, box_of({c.top, c.width, c.bottom, c.left, 14, 4, 2, 1, 0, 0, 0}, title));
    const std::string where = std::to_string(c.length) + " in width " + std::to_string(c.width) +
                              " at " + std::to_string(c.top) + "-" + std::to_string(c.bottom);
    EXPECT_EQ(screen.cell(c.row, c.column).code, 'a') << where;
    EXPECT_EQ(screen.cell(c.row, c.column + c.length - 1).code, shown.back()) << where;
    EXPECT_EQ(screen.cursor_row(), c.row + 1) << where;
    EXPECT_EQ(screen.cursor_column(), 1) << where;
  }
}

TEST(DrawBoxTest, EmptyTitleEndsTheCentreRowAndChangesNoCell) {
  Screen screen;
  std::string title;
  // The borders are on rows 1 and 23, so the centre row is 12 and the cursor ends on 13. The cell
  // there keeps the fill's blank in 0x1E, yellow on blue.
  draw_box(screen, box_of({1, 79, 22, 1, 14, 1, 2, 1, 0, 0, 0}, title));
  EXPECT_EQ(screen.cursor_row(), 13);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.cell(12, 40), (Cell{' ', 0x1E}));
}

TEST(DrawBoxTest, Width79NeverHasAShadow) {
  // Its shadow column would be column 81, off the screen.
  Screen screen;
  fill_with_dots(screen);
  std::string title = "x";
  // The shadow is asked for, and its row would be row 4, yet nothing fails. Width 78 at left 2
  // also puts the shadow in column 81 but is expected to fail below, so the exception goes by
  // width, not by column.
  draw_box(screen, box_of({1, 79, 2, 1, 14, 4, 2, 1, 1, 0, 0}, title));
  for (int column = 1; column <= Screen::kColumns; ++column) {
    EXPECT_EQ(screen.cell(4, column), (Cell{'.', 0x07})) << column;
  }
}

TEST(RoundHalfEvenTest, NearestWithHalvesToEven) {
  // The range applies after rounding: -32768.5 is a half that goes to the even -32768 and still
  // fits.
  const struct {
    float value;
    std::int16_t result;
  } cases[] = {
      {40.5f, 40},         {41.5f, 42},         {19.5f, 20}, {18.5f, 18},       {0.5f, 0},
      {-0.5f, 0},          {-1.5f, -2},         {-2.5f, -2}, {2.4f, 2},         {2.6f, 3},
      {-2.6f, -3},         {0.0f, 0},           {-0.0f, 0},  {32767.0f, 32767}, {32767.4f, 32767},
      {-32768.5f, -32768}, {-32768.0f, -32768},
  };
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value, kTestSite), c.result) << c.value;
}

TEST(RoundHalfEvenTest, OutsideSixteenBitsIsOverflow) {
  const Site site{Module::kWinbox, 0x0042};
  // 32767.5 rounds to 32768 and -32768.6 to -32769, both just outside the range. Infinity and NaN
  // must fail the same way, and the error must carry the caller's site unchanged.
  for (float value :
       {32767.5f, 32768.0f, -32768.6f, -32769.0f, 1e10f, std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN()}) {
    try {
      round_half_even(value, site);
      ADD_FAILURE() << value << " did not fail";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, kOverflow) << value;
      EXPECT_EQ(error.site.module, Module::kWinbox) << value;
      EXPECT_EQ(error.site.offset, 0x0042) << value;
    }
  }
}

TEST(DrawBoxTest, FailuresNameTheBoxModuleAndTheirStep) {
  // The edge cases pass the limit by one: left 3 plus width 78 puts the right border in column 81,
  // and bottom 25 puts the lower border on row 26. The last two overflow in the arithmetic itself,
  // as -32768 - 1 and 2 + 32767 do not fit sixteen bits.
  const struct {
    const char* name;
    Numbers numbers;
    std::uint16_t number;
    const char* step;  // cases failing in the same step share one site
  } cases[] = {
      {"top row 0", {0, 6, 3, 2, 14, 4, 2, 1, 1, 0, 0}, kIllegalFunctionCall, "top left"},
      {"left column 0", {2, 6, 3, 0, 14, 4, 2, 1, 1, 0, 0}, kIllegalFunctionCall, "top left"},
      {"right border in column 81",
       {2, 78, 3, 3, 14, 4, 2, 1, 1, 0, 0},
       kIllegalFunctionCall,
       "right side"},
      {"bottom border on row 26",
       {2, 6, 25, 2, 14, 4, 2, 1, 1, 0, 0},
       kIllegalFunctionCall,
       "bottom left"},
      {"frame foreground 32",
       {2, 6, 3, 2, 32, 4, 2, 1, 1, 0, 0},
       kIllegalFunctionCall,
       "frame colours"},
      {"shadow background 16: after the title is written",
       {2, 6, 3, 2, 14, 4, 2, 1, 1, 0, 16},
       kIllegalFunctionCall,
       "shadow colours"},
      {"shadow column 81",
       {2, 78, 3, 2, 14, 4, 2, 1, 1, 0, 0},
       kIllegalFunctionCall,
       "shadow column"},
      {"width - 1 outside 16 bits", {2, -32768, 3, 2, 14, 4, 2, 1, 1, 0, 0}, kOverflow, "top line"},
      {"left + width outside 16 bits",
       {2, 32767, 3, 2, 14, 4, 2, 1, 1, 0, 0},
       kOverflow,
       "right side"},
  };
  std::vector<std::uint16_t> offsets;
  for (const auto& c : cases) {
    Screen screen;
    try {
      draw_box(screen, box_of(c.numbers, "ab"));
      ADD_FAILURE() << c.name << " did not fail";
      // A placeholder keeps offsets in step with cases, since the loops below index both with the
      // same number.
      offsets.push_back(0);
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, c.number) << c.name;
      EXPECT_EQ(error.site.module, Module::kWinbox) << c.name;
      offsets.push_back(error.site.offset);
    }
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (std::size_t j = i + 1; j < std::size(cases); ++j) {
      // Every pair is compared, so sites must be equal exactly when the step names are: the two
      // "top left" cases share one, while "top left" and "top line" must differ. The offsets
      // themselves are not fixed here.
      EXPECT_EQ(std::string(cases[i].step) == cases[j].step, offsets[i] == offsets[j])
          << cases[i].name << " / " << cases[j].name;
    }
  }
}

}  // namespace
}  // namespace gagwire
