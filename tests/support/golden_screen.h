#ifndef GAGWIRE_TESTS_SUPPORT_GOLDEN_SCREEN_H_
#define GAGWIRE_TESTS_SUPPORT_GOLDEN_SCREEN_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace gagwire::testing {

// A whole screen as its golden fixture keeps it, in three files under
// tests/screen/golden/: <name>.txt, 25 lines of 80 glyphs in UTF-8;
// <name>.attr, 25 lines of 80 attributes as two upper-case hex digits each;
// <name>.cursor, one line "row R column C".
struct GoldenScreen {
  std::vector<std::string> rows;
  std::vector<std::string> attributes;
  int cursor_row = 0;
  int cursor_column = 0;

  bool operator==(const GoldenScreen&) const = default;
  // The UTF-8 glyph of one cell; row 1-25, column 1-80.
  std::string glyph(int row, int column) const;
  std::uint8_t attribute(int row, int column) const;
};

// The screen's cells and cursor in the golden form.
GoldenScreen capture_screen(const Screen& screen);

// Loads golden `name`; a missing or malformed fixture fails the current
// test and gives an empty screen.
GoldenScreen load_golden(const std::string& name);
void save_golden(const std::string& name, const GoldenScreen& golden);

// Whether `screen` shows golden `name`, naming the rows that differ. With
// GAGWIRE_REGENERATE_GOLDENS=1 in the environment it writes the golden from
// the screen instead, so regenerating is always a deliberate act.
::testing::AssertionResult matches_golden(const Screen& screen, const std::string& name);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_GOLDEN_SCREEN_H_
