/*
 * Checks what a terminal shows against the screen model it should show. Bytes fed to the emulator
 * go through libvterm, and the comparison then turns the model's code page 437 codes and
 * attributes into UTF-8 glyphs and RGB colours, the form in which the emulator reports its cells.
 * It stops at the first difference and describes both sides in the assertion message.
 */
#include "tests/support/terminal_emulator.h"

#include <algorithm>
#include <cstdio>

#include "platform/utf8_encoding.h"
#include "screen/attribute.h"
#include "screen/cp437.h"

namespace gagwire::testing {
namespace {

std::string describe(const std::optional<Rgb>& rgb) {
  if (!rgb) return "default";
  // Seven characters, such as #AA5500, and the terminating zero fill this exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb->red, rgb->green, rgb->blue);
  return text;
}

}  // namespace

Emulator::Emulator(int rows, int columns)
    : rows_(rows), columns_(columns), vt_(vterm_new(rows, columns)) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // Set before the reset, so that properties the reset reports already reach this object.
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_reset(screen_, 1);
}

std::string Emulator::glyph(int row, int column) const {
  VTermScreenCell cell = at(row, column);
  std::string text;
  // A cell holds a base character and any combining ones, ended by a zero unless the array is
  // full.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    text += encode_utf8(cell.chars[i]);
  }
  return text.empty() ? " " : text;
}

::testing::AssertionResult shows(const Emulator& emulator, const Screen& screen) {
  const int rows = std::min(emulator.rows(), Screen::kRows);
  const int columns = std::min(emulator.columns(), Screen::kColumns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      const std::string glyph(cp437_utf8(cell.code));
      const Attribute attribute = Attribute::decode(cell.attribute);
      // An emulator cell in the terminal's default colour is an empty optional, so it equals no
      // palette entry, not even black.
      const std::optional<Rgb> foreground = kVgaPalette[attribute.foreground];
      const std::optional<Rgb> background = kVgaPalette[attribute.background];
      const bool blink = attribute.blink;
      const bool blank = glyph == " ";
      if (emulator.glyph(row, column) != glyph || emulator.background(row, column) != background ||
          (!blank && (emulator.foreground(row, column) != foreground ||
                      emulator.blink(row, column) != blink))) {
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column << ": expected '" << glyph << "' "
               << describe(foreground) << " on " << describe(background)
               << (blink ? " blinking" : "") << ", shown '" << emulator.glyph(row, column) << "' "
               << describe(emulator.foreground(row, column)) << " on "
               << describe(emulator.background(row, column))
               << (emulator.blink(row, column) ? " blinking" : "");
      }
    }
  }
  const int cursor_row = std::min(screen.cursor_row(), rows);
  // On a terminal 40 columns wide, column 81 is expected at 40.
  const int cursor_column = std::min({screen.cursor_column(), Screen::kColumns, columns});
  if (emulator.cursor_row() != cursor_row || emulator.cursor_column() != cursor_column) {
    return ::testing::AssertionFailure()
           << "cursor at " << emulator.cursor_row() << "," << emulator.cursor_column()
           << ", expected " << cursor_row << "," << cursor_column;
  }
  return ::testing::AssertionSuccess();
}

void fill_with_old_output(Emulator& emulator) {
  std::string old = "\x1b[H\x1b[1;33;44m";
  for (int row = 1; row <= emulator.rows(); ++row) {
    // A position with only a row goes to column 1. The x's reach the last column without a line
    // feed and the next move is absolute, so nothing scrolls.
    old += "\x1b[" + std::to_string(row) + "H" + std::string(emulator.columns(), 'x');
  }
  old += "\x1b[0m\x1b[3;7H";
  emulator.feed(old);
}

}  // namespace gagwire::testing
