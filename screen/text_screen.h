#ifndef GAGWIRE_SCREEN_TEXT_SCREEN_H_
#define GAGWIRE_SCREEN_TEXT_SCREEN_H_

#include <string_view>

#include "textio/run_error.h"

namespace gagwire {

// The text-screen service the run draws with: an 80x25 screen, positions
// 1-based and row first, colours 0-15 of the PC text palette (foregrounds
// 16-31 blink). Where printed text ends up is the implementation's: the
// cells of the screen, or the byte stream of a standard output that is not
// the console.
class TextScreen {
 public:
  virtual ~TextScreen() = default;

  // Blanks every cell in the current colours; the cursor to row 1, column 1.
  virtual void clear() = 0;
  // Raises 5 "Illegal function call" at `site` for a position off the
  // screen; nothing changes then.
  virtual void locate(int row, int column, Site site) = 0;
  // Raises 5 at `site` for a foreground outside 0-31 or a background
  // outside 0-15; nothing changes then.
  virtual void set_color(int foreground, int background, Site site) = 0;
  // Prints `text` at the cursor. A text longer than the cells left on the
  // row from the cursor on starts at column 1 of the next row; from column 1
  // a text is never moved, however long.
  virtual void print_inline(std::string_view text) = 0;
  // print_inline, then a line end.
  virtual void print_line(std::string_view text) = 0;
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_TEXT_SCREEN_H_
