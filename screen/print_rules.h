#ifndef GAGWIRE_SCREEN_PRINT_RULES_H_
#define GAGWIRE_SCREEN_PRINT_RULES_H_

#include <cstddef>
#include <cstdint>

namespace gagwire {

// The codes that act on the screen instead of being drawn.
enum ControlCode : std::uint8_t {
  kBell = 7,
  kTab = 9,
  kLineFeed = 10,
  kHome = 11,
  kFormFeed = 12,
  kCarriageReturn = 13,
  kCursorRight = 28,
  kCursorLeft = 29,
  kCursorUp = 30,
  kCursorDown = 31,
};

// The cursor column past the last column of a row.
inline constexpr int kPastLastColumn = 81;

// A text that does not fit in the cells left on the row from `column` on
// starts on the next row; at column 1 nothing fits better, so nothing moves.
// On the byte stream the column can pass 81, and there even an empty text
// counts as not fitting.
inline bool starts_on_next_row(std::size_t length, int column) {
  return column > 1 && static_cast<std::ptrdiff_t>(length) > kPastLastColumn - column;
}

// Tab stops stand at columns 1, 9, 17, ... and at column 81.
inline bool is_tab_stop(int column) { return (column - 1) % 8 == 0; }

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_PRINT_RULES_H_
