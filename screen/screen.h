#ifndef GAGWIRE_SCREEN_SCREEN_H_
#define GAGWIRE_SCREEN_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/standard_output.h"
#include "textio/run_error.h"

namespace gagwire {

// One character cell: a code-page 437 code and an attribute (bits 0-3
// foreground, 4-6 background, 7 blink).
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The 80x25 text screen the program draws on. Rows 1-24 form the text
// window that printing scrolls; row 25 stays put. Positions are 1-based,
// row first. The cursor column can be 81: past the last column, with the
// move to the next row deferred to the next character or line end.
//
// When `stream` is given (standard output is not the console), printed
// text goes to it instead of into the cells; clear, locate and set_color
// still act on the cells.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  explicit Screen(StandardOutput* stream = nullptr);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void clear();
  // Raises 5 "Illegal function call" at `site` for a position off the
  // screen; nothing changes then.
  void locate(int row, int column, Site site);
  // Raises 5 at `site` for a foreground outside 0-31 or a background
  // outside 0-15; nothing changes then.
  void set_color(int foreground, int background, Site site);
  // Prints `text` at the cursor. A text longer than the cells left on the
  // row from the cursor on starts at column 1 of the next row; from column 1
  // a text is never moved, however long. Codes 7, 9-13 and 28-31 act as
  // controls, every other code is drawn as its glyph.
  void print_inline(std::string_view text);
  // print_inline, then a line end.
  void print_line(std::string_view text);

  // Row 1-25, column 1-80.
  const Cell& cell(int row, int column) const;
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  std::uint8_t attribute() const { return attribute_; }
  // How many times code 7 has sounded the bell on the cells so far.
  std::uint64_t bells() const { return bells_; }
  // How many times the whole screen has been cleared (clear or code 12);
  // a renderer uses it to clear a terminal larger than the screen.
  std::uint64_t clears() const { return clears_; }

 private:
  void draw(std::uint8_t code);
  void act_on_screen(std::uint8_t code);
  void next_row();
  void scroll_window();
  // Appends the bytes that printing `text` writes to the stream, and moves
  // the stream's column with them.
  void append_stream_bytes(std::string_view text, std::string& bytes);

  StandardOutput* stream_;
  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  std::uint8_t attribute_ = 0x07;
  std::uint64_t bells_ = 0;
  std::uint64_t clears_ = 0;
  // The column the fitting rule counts on when text goes to the stream:
  // it grows with the bytes written and never wraps.
  int stream_column_ = 1;
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_SCREEN_H_
