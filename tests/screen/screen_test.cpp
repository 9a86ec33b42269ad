/*
 * These tests pin down how Screen places text on its 80x25 cells: fitting, wrapping, scrolling,
 * control codes, colours and range errors. Most cases first give the cells a known content, dots
 * through fill_with_dots or a letter per row through mark_rows, then bring the cursor to a start
 * with move_to, print, and compare the cursor and the cells. changed_cells finds what differs from
 * the dots, so stray drawing shows as well. Order matters in the setup: the dots must be drawn in
 * 0x07, and move_to may itself redraw a cell in the current colours.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gagwire {
namespace {

// Handed to calls that are expected to succeed; the test of failing calls uses a different site.
constexpr Site kTestSite{Module::kGagwire, 0x0ABC};

// Column 81 is a legal cursor value: a byte was drawn in column 80 and the wrap has not happened
// yet.
struct Position {
  int row;
  int column;
  bool operator==(const Position&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "(" << p.row << "," << p.column << ")";
}

Position cursor(const Screen& screen) { return {screen.cursor_row(), screen.cursor_column()}; }

// A text whose bytes tell where each one landed: a, b, c, ... z, a, ...
std::string lettered(int length) {
  std::string text;
  // The letters repeat every 26 bytes, so the 80th is 'b' (79 % 26 = 1) and the 81st is 'c'.
  for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Codes only; a wrong colour does not show here, unlike in row_holds_only, which compares whole
// cells.
std::string row_text(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= Screen::kColumns; ++column) {
    text += static_cast<char>(screen.cell(row, column).code);
  }
  return text;
}

bool row_holds_only(const Screen& screen, int row, Cell cell) {
  for (int column = 1; column <= Screen::kColumns; ++column) {
    if (screen.cell(row, column) != cell) return false;
  }
  return true;
}

// Every cell holds '.' in light grey on black, so that any cell an
// operation touches shows; the cursor ends at (1, 1).
void fill_with_dots(Screen& screen) {
  // clear blanks in the current colours and the dots take them too, so call this before set_color:
  // changed_cells counts a dot in another colour as changed.
  screen.clear();
  for (int row = 1; row <= Screen::kRows; ++row) {
    screen.locate(row, 1, kTestSite);
    // Printing inline leaves the cursor waiting at column 81. A line end here would scroll rows
    // 1-24 once the loop reached row 24.
    screen.print_inline(std::string(Screen::kColumns, '.'));
  }
  screen.locate(1, 1, kTestSite);
}

struct ChangedCell {
  Position at;
  Cell cell;
};

// The result runs row by row and left to right, and tables compared with it by index must list
// their cells in that order. A dot drawn again in 0x07 does not count as a change.
std::vector<ChangedCell> changed_cells(const Screen& screen) {
  std::vector<ChangedCell> changed;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      if (cell != Cell{'.', 0x07}) changed.push_back({{row, column}, cell});
    }
  }
  return changed;
}

// Puts the cursor at (row, column); column 81 is reached the way the
// program reaches it, by drawing in column 80.
void move_to(Screen& screen, Position at) {
  if (at.column <= Screen::kColumns) {
    screen.locate(at.row, at.column, kTestSite);
    return;
  }
  // The code already in column 80 is printed again, so only its colour can change, to the current
  // one. That code must be a glyph: a control code would act instead of being drawn.
  const Cell old = screen.cell(at.row, Screen::kColumns);
  screen.locate(at.row, Screen::kColumns, kTestSite);
  screen.print_inline(std::string(1, static_cast<char>(old.code)));
}

TEST(ScreenTest, StartsWithLightGreyAndClearBlanksInCurrentColours) {
  Screen screen;
  EXPECT_EQ(screen.attribute(), 0x07);
  // Foreground 14 on background 1 gives 1 * 16 + 14 = 0x1E, which tells blanks made by clear from
  // those a new Screen starts with.
  screen.set_color(14, 1, kTestSite);
  // Moves the cursor away from (1, 1), so that the check below proves clear brings it home.
  screen.print_line("text");
  screen.clear();
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      ASSERT_EQ(screen.cell(row, column), (Cell{' ', 0x1E})) << row << "," << column;
    }
  }
  EXPECT_EQ(cursor(screen), (Position{1, 1}));
  // Only the explicit clear counts; constructing the Screen adds nothing.
  EXPECT_EQ(screen.clears(), 1u);
}

TEST(ScreenTest, FittingAndColumn81) {
  // A text longer than the cells left gets a line end first, unless it starts in column 1. From
  // column 75 six cells are left, so 10 bytes start at (4,1). From column 2 there are 79, so 100
  // bytes move down, fill row 4 and put 20 on row 5. From column 1 the same 100 bytes start where
  // they are.
  const struct {
    const char* name;
    Position start;
    int length;
    bool line;
    Position first;  // where the first byte lands
    Position last;   // where the last byte lands
    Position cursor;
  } cases[] = {
      {"80 as a line from column 1", {5, 1}, 80, true, {5, 1}, {5, 80}, {6, 1}},
      {"2 inline into the last two columns", {3, 79}, 2, false, {3, 79}, {3, 80}, {3, 81}},
      {"10 with 6 cells left", {3, 75}, 10, false, {4, 1}, {4, 10}, {4, 11}},
      {"10 with 10 cells left", {3, 71}, 10, false, {3, 71}, {3, 80}, {3, 81}},
      {"11 with 10 cells left", {3, 71}, 11, false, {4, 1}, {4, 11}, {4, 12}},
      {"100 from column 1", {3, 1}, 100, false, {3, 1}, {4, 20}, {4, 21}},
      {"100 from column 2", {3, 2}, 100, false, {4, 1}, {5, 20}, {5, 21}},
      {"1 from column 81", {3, 81}, 1, false, {4, 1}, {4, 1}, {4, 2}},
      {"1 as a line from column 80", {3, 80}, 1, true, {3, 80}, {3, 80}, {4, 1}},
      {"200 from column 1 wraps twice", {3, 1}, 200, false, {3, 1}, {5, 40}, {5, 41}},
  };
  for (const auto& c : cases) {
    Screen screen;
    fill_with_dots(screen);
    move_to(screen, c.start);
    // Letters only, so no byte can equal a background dot and escape the count of changed cells.
    const std::string text = lettered(c.length);
    if (c.line) {
      screen.print_line(text);
    } else {
      screen.print_inline(text);
    }
    EXPECT_EQ(screen.cell(c.first.row, c.first.column).code, 'a') << c.name;
    EXPECT_EQ(screen.cell(c.last.row, c.last.column).code, text.back()) << c.name;
    EXPECT_EQ(cursor(screen), c.cursor) << c.name;
    // Nothing lands anywhere else: the text's bytes are all that changed.
    EXPECT_EQ(changed_cells(screen).size(), text.size()) << c.name;
  }
}

TEST(ScreenTest, Column81WaitsForTheNextCharacterOrLineEnd) {
  Screen screen;
  fill_with_dots(screen);
  // Two cells are left, so "ab" fills columns 79 and 80 and the wrap stays pending.
  screen.locate(3, 79, kTestSite);
  screen.print_inline("ab");
  EXPECT_EQ(cursor(screen), (Position{3, 81}));
  screen.print_inline("c");
  EXPECT_EQ(screen.cell(4, 1).code, 'c');
  EXPECT_EQ(cursor(screen), (Position{4, 2}));

  // A line end from column 81 moves one row, not two.
  screen.locate(7, 80, kTestSite);
  screen.print_inline("d");
  screen.print_line("");
  EXPECT_EQ(cursor(screen), (Position{8, 1}));
  // An empty text at column 81 inserts no line end.
  screen.locate(9, 80, kTestSite);
  screen.print_inline("e");
  screen.print_inline("");
  EXPECT_EQ(cursor(screen), (Position{9, 81}));
  // locate brings the cursor back onto a real column: no wrap before "f".
  screen.locate(9, 80, kTestSite);
  screen.print_inline("f");
  EXPECT_EQ(screen.cell(9, 80).code, 'f');
  EXPECT_EQ(cursor(screen), (Position{9, 81}));
}

// Each row marked with its own letter in column 1.
void mark_rows(Screen& screen) {
  screen.clear();
  for (int row = 1; row <= Screen::kRows; ++row) {
    screen.locate(row, 1, kTestSite);
    // Row 1 gets 'A', row 24 'X' and row 25 'Y', so a mark tells which row it came from after a
    // scroll.
    screen.print_inline(std::string(1, static_cast<char>('A' + row - 1)));
  }
}

TEST(ScreenTest, LineEndsScrollRowsOneTo24AndLeaveRow25) {
  // A line end on row 24 or 25 moves rows 1-24 up by one and puts the cursor on row 24. The 80 x's
  // fill row 24 and wait at column 81, so their line end scrolls once and they end up on row 23.
  const struct {
    const char* name;
    Position start;
    std::string text;
    bool line;
    char row23;  // what column 1 of row 23 holds afterwards
  } cases[] = {
      {"line end on row 24", {24, 5}, "", true, 'X'},
      {"80 as a line from row 24 scrolls once", {24, 1}, std::string(80, 'x'), true, 'x'},
      {"line end on row 25", {25, 5}, "", true, 'X'},
      {"code 13 on row 24", {24, 5}, "\r", false, 'X'},
      {"code 10 on row 25", {25, 5}, "\n", false, 'X'},
  };
  for (const auto& c : cases) {
    Screen screen;
    mark_rows(screen);
    // Set after the marks are drawn, so that the row a scroll adds (0x1E) differs in colour from
    // the marks (0x07).
    screen.set_color(14, 1, kTestSite);
    move_to(screen, c.start);
    if (c.line) {
      screen.print_line(c.text);
    } else {
      screen.print_inline(c.text);
    }
    EXPECT_EQ(cursor(screen), (Position{24, 1})) << c.name;
    for (int row = 1; row <= 22; ++row) {
      // 'A' + row is the mark first drawn one row lower: row 1 must now hold 'B'.
      EXPECT_EQ(screen.cell(row, 1).code, 'A' + row) << c.name << " row " << row;
    }
    EXPECT_EQ(screen.cell(23, 1).code, c.row23) << c.name;
    EXPECT_TRUE(row_holds_only(screen, 24, Cell{' ', 0x1E})) << c.name;
    EXPECT_EQ(screen.cell(25, 1), (Cell{'Y', 0x07})) << c.name;
  }
}

TEST(ScreenTest, TextWrappingOffRow25ContinuesOnRow24) {
  Screen screen;
  mark_rows(screen);
  screen.locate(25, 1, kTestSite);
  // 80 letters fill row 25. The 81st needs a wrap, which scrolls rows 1-24 and goes on at (24,1),
  // while row 25 keeps its text.
  screen.print_inline(lettered(81));
  EXPECT_EQ(row_text(screen, 25), lettered(80));
  EXPECT_EQ(screen.cell(24, 1).code, lettered(81).back());
  EXPECT_EQ(screen.cell(23, 1).code, 'X');  // row 24 moved up
  EXPECT_EQ(cursor(screen), (Position{24, 2}));
}

TEST(ScreenTest, TabsBlankUpToTheNextStop) {
  const struct {
    Position start;
    // Stops lie eight columns apart: 9, 17 and so on to 73, then 81. On a stop already, the tab
    // goes to the next one, as from 9 to 17.
    int stop;  // cursor column after the tab; the blanks run up to it
    Position cursor;
  } cases[] = {
      {{3, 1}, 9, {3, 9}},    {{3, 5}, 9, {3, 9}},    {{3, 9}, 17, {3, 17}},
      {{3, 72}, 73, {3, 73}}, {{3, 73}, 81, {3, 81}}, {{3, 80}, 81, {3, 81}},
  };
  for (const auto& c : cases) {
    Screen screen;
    fill_with_dots(screen);
    screen.set_color(14, 1, kTestSite);
    move_to(screen, c.start);
    screen.print_inline("\t");
    EXPECT_EQ(cursor(screen), c.cursor) << c.start;
    for (int column = 1; column <= Screen::kColumns; ++column) {
      // The stop itself is not blanked: from column 5 the tab blanks 5-8 and leaves the cursor on
      // 9.
      const bool blanked = column >= c.start.column && column < c.stop;
      EXPECT_EQ(screen.cell(3, column), blanked ? (Cell{' ', 0x1E}) : (Cell{'.', 0x07}))
          << c.start << " column " << column;
    }
  }

  // From column 81 the tab is a text that does not fit: it starts a row.
  Screen screen;
  fill_with_dots(screen);
  move_to(screen, {3, 81});
  // The line end goes to (4,1) first; the tab then blanks columns 1-8 of row 4 and stops at 9.
  screen.print_inline("\t");
  EXPECT_EQ(cursor(screen), (Position{4, 9}));
  EXPECT_EQ(screen.cell(4, 8).code, ' ');
  EXPECT_EQ(screen.cell(4, 9).code, '.');
}

TEST(ScreenTest, ControlCodesAndSymbols) {
  struct Drawn {
    Position at;
    std::uint8_t code;
  };
  // Column 81 is reached inside one text; a text that starts at column 81
  // gets a line end first.
  const std::string kDots(80, '.');
  // Some cursors take two steps. Two codes 29 at column 80 do not fit the one cell left, so a line
  // end leads to (6,1) and the moves go back to (5,80) and (5,79). A lone 13 at column 81 gets
  // that line end and then makes its own, ending on row 7, while a 13 inside the text that reached
  // column 81 moves only to row 6.
  const struct {
    const char* name;
    Position start;
    // The text with a zero byte is built with its length, as a plain literal would end at the
    // zero. "ab\x0c" and "cd" are separate literals because c and d are hex digits and would be
    // read as part of the escape.
    std::string text;
    Position cursor;
    // Listed in the order changed_cells returns them: by row, then by column.
    std::vector<Drawn> drawn;
  } cases[] = {
      {"7 rings and stays", {5, 10}, "\x07", {5, 10}, {}},
      {"10 ends the line", {5, 10}, "\n", {6, 1}, {}},
      {"13 ends the line", {5, 10}, "\r", {6, 1}, {}},
      {"13 from column 81", {5, 1}, kDots + "\r", {6, 1}, {}},
      {"a lone 13 at column 81 comes after a line end", {5, 81}, "\r", {7, 1}, {}},
      {"11 goes home", {5, 10}, "\x0b", {1, 1}, {}},
      {"28 right", {5, 10}, "\x1c", {5, 11}, {}},
      {"28 from column 80", {5, 80}, "\x1c", {6, 1}, {}},
      {"28 from column 81", {5, 1}, kDots + "\x1c", {6, 1}, {}},
      {"28 from row 23 column 81", {23, 1}, kDots + "\x1c", {24, 1}, {}},
      {"28 from row 24 column 80 stays", {24, 80}, "\x1c", {24, 80}, {}},
      {"28 from row 25 column 81 stays", {25, 1}, kDots + "\x1c", {25, 81}, {}},
      {"a lone 28 at column 81 comes after a line end", {5, 81}, "\x1c", {6, 2}, {}},
      {"29 left", {5, 10}, "\x1d", {5, 9}, {}},
      {"29 from column 81", {5, 1}, kDots + "\x1d", {5, 80}, {}},
      {"29 from column 1", {5, 1}, "\x1d", {4, 80}, {}},
      {"29 from row 24 column 1", {24, 1}, "\x1d", {23, 80}, {}},
      {"29 from row 1 column 1 stays", {1, 1}, "\x1d", {1, 1}, {}},
      {"29 from row 25 column 1 stays", {25, 1}, "\x1d", {25, 1}, {}},
      {"30 up", {5, 10}, "\x1e", {4, 10}, {}},
      {"30 from column 81", {5, 1}, kDots + "\x1e", {4, 81}, {}},
      {"30 on row 1 stays", {1, 10}, "\x1e", {1, 10}, {}},
      {"30 on row 25 stays", {25, 10}, "\x1e", {25, 10}, {}},
      {"31 down", {23, 10}, "\x1f", {24, 10}, {}},
      {"31 on row 24 stays", {24, 10}, "\x1f", {24, 10}, {}},
      {"31 on row 25 stays", {25, 10}, "\x1f", {25, 10}, {}},
      {"controls count for fitting", {5, 80}, "\x1d\x1d", {5, 79}, {}},
      {"8 is a symbol, not a backspace", {5, 10}, "a\x08", {5, 12}, {{{5, 10}, 'a'}, {{5, 11}, 8}}},
      {"other codes are glyphs",
       {5, 10},
       std::string("\x01\x1b\x7f\x00\xff", 5),
       {5, 15},
       {{{5, 10}, 1}, {{5, 11}, 27}, {{5, 12}, 127}, {{5, 13}, 0}, {{5, 14}, 255}}},
      {"12 clears, text goes on at home",
       {5, 10},
       "ab\x0c"
       "cd",
       {1, 3},
       {}},
  };
  for (const auto& c : cases) {
    Screen screen;
    fill_with_dots(screen);
    move_to(screen, c.start);
    // Comes after move_to, so that the dot redrawn in column 80 on the way to column 81 keeps its
    // old colours.
    screen.set_color(14, 1, kTestSite);
    // fill_with_dots has cleared once already, so only the difference counts.
    const std::uint64_t clears = screen.clears();
    screen.print_inline(c.text);
    EXPECT_EQ(cursor(screen), c.cursor) << c.name;
    // Just the case that is a lone code 7 may ring; the others must leave the count at zero.
    EXPECT_EQ(screen.bells(), c.text == "\x07" ? 1u : 0u) << c.name;
    // A clear wipes the dots, so counting changed cells would tell nothing. Instead "cd" must
    // stand at home and (5,10), where 'a' was drawn before the clear, must be blank in the current
    // colours.
    if (c.text.find('\x0c') != std::string::npos) {
      EXPECT_EQ(screen.clears(), clears + 1) << c.name;
      EXPECT_EQ(row_text(screen, 1).substr(0, 3), "cd ") << c.name;
      EXPECT_EQ(screen.cell(5, 10), (Cell{' ', 0x1E})) << c.name;
      continue;
    }
    // Only the codes tell: the dots of kDots are redrawn in new colours.
    std::vector<ChangedCell> changed;
    for (const ChangedCell& cell : changed_cells(screen)) {
      if (cell.cell.code != '.') changed.push_back(cell);
    }
    // The sizes must agree before the loop below, which uses one index for both lists.
    if (changed.size() != c.drawn.size()) {
      ADD_FAILURE() << c.name << ": " << changed.size() << " cells drawn, expected "
                    << c.drawn.size();
      continue;
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
      EXPECT_EQ(changed[i].at, c.drawn[i].at) << c.name;
      EXPECT_EQ(changed[i].cell, (Cell{c.drawn[i].code, 0x1E})) << c.name;
    }
  }
}

TEST(ScreenTest, SetColorForms) {
  // The attribute is built from three parts: the foreground's low four bits, the background's low
  // three bits times 16, and 0x80 for a foreground of 16 or more. Foreground 23 on background 12
  // gives 7 + 4 * 16 + 0x80 = 0xC7; background 9 gives the same as 1.
  const struct {
    int foreground;
    int background;
    std::uint8_t attribute;
  } cases[] = {
      {14, 1, 0x1E}, {14, 4, 0x4E}, {14, 3, 0x3E}, {7, 0, 0x07},   {0, 0, 0x00},   {15, 7, 0x7F},
      {14, 9, 0x1E}, {3, 15, 0x73}, {16, 0, 0x80}, {31, 15, 0xFF}, {23, 12, 0xC7},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.print_inline("a");
    screen.set_color(c.foreground, c.background, kTestSite);
    screen.print_inline("b");
    EXPECT_EQ(screen.attribute(), c.attribute) << c.foreground << " on " << c.background;
    EXPECT_EQ(screen.cell(1, 2), (Cell{'b', c.attribute}))
        << c.foreground << " on " << c.background;
    // Cells already drawn keep their colours.
    EXPECT_EQ(screen.cell(1, 1), (Cell{'a', 0x07})) << c.foreground << " on " << c.background;
  }
}

TEST(ScreenTest, OutOfRangeCallsRaiseFiveAndChangeNothing) {
  const struct {
    const char* name;
    // The lambdas capture nothing, so they convert to a plain function pointer.
    void (*call)(Screen&, Site);
  } cases[] = {
      {"locate row 0", [](Screen& s, Site site) { s.locate(0, 1, site); }},
      {"locate row 26", [](Screen& s, Site site) { s.locate(26, 1, site); }},
      {"locate column 0", [](Screen& s, Site site) { s.locate(1, 0, site); }},
      {"locate column 81", [](Screen& s, Site site) { s.locate(1, 81, site); }},
      {"locate negative row", [](Screen& s, Site site) { s.locate(-1, 5, site); }},
      {"locate negative column", [](Screen& s, Site site) { s.locate(5, -32768, site); }},
      {"set_color foreground 32", [](Screen& s, Site site) { s.set_color(32, 0, site); }},
      {"set_color background 16", [](Screen& s, Site site) { s.set_color(7, 16, site); }},
      {"set_color negative foreground", [](Screen& s, Site site) { s.set_color(-1, 0, site); }},
      {"set_color negative background", [](Screen& s, Site site) { s.set_color(7, -1, site); }},
  };
  // Differs from kTestSite in module and offset, so the error must carry the site of the failing
  // call and not that of an earlier one.
  const Site site{Module::kWinbox, 0x1234};
  for (const auto& c : cases) {
    Screen screen;
    fill_with_dots(screen);
    screen.set_color(14, 4, kTestSite);
    // A pending wrap is the state most easily lost: a failed locate that had already moved the
    // cursor would show.
    move_to(screen, {6, 81});
    try {
      c.call(screen, site);
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, kIllegalFunctionCall) << c.name;
      EXPECT_EQ(error.site.module, site.module) << c.name;
      EXPECT_EQ(error.site.offset, site.offset) << c.name;
    }
    EXPECT_EQ(cursor(screen), (Position{6, 81})) << c.name;
    EXPECT_EQ(screen.attribute(), 0x4E) << c.name;
    // Shows that the wrap is still pending and the colours still apply: 'z' must land at (7,1) in
    // 0x4E.
    screen.print_inline("z");
    EXPECT_EQ(screen.cell(7, 1), (Cell{'z', 0x4E})) << c.name;
  }
}

TEST(ScreenTest, LocateReachesEveryCornerIncludingRow25) {
  // locate may go to row 25 directly, although line ends scroll only rows 1-24 and bring the
  // cursor back to row 24.
  for (Position at : {Position{1, 1}, Position{1, 80}, Position{25, 1}, Position{25, 80}}) {
    Screen screen;
    screen.locate(at.row, at.column, kTestSite);
    EXPECT_EQ(cursor(screen), at);
  }
}

// Each call of the stream cases: a text printed inline or as a line.
}  // namespace
}  // namespace gagwire
