#ifndef GAGWIRE_PLATFORM_CELL_CONSOLE_H_
#define GAGWIRE_PLATFORM_CELL_CONSOLE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/terminal.h"

namespace gagwire {

// One character cell as a console shows it: a Unicode glyph in a foreground
// (0-15) and a background (0-7) colour, numbered as the PC text colours.
struct ConsoleCell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const ConsoleCell&) const = default;
};

// Sixteen colours as 0xRRGGBB, indexed by PC colour number.
using ColourTable = std::array<std::uint32_t, 16>;

// A console whose screen is a grid of cells written directly (the Windows
// console), as opposed to a terminal driven by control sequences. Rows and
// columns are 0-based from the top-left corner of the console's window.
// Nothing here fails: a console that refuses a call shows less, and the run
// goes on.
class CellConsole {
 public:
  virtual ~CellConsole() = default;

  // Rows and columns of the console's window.
  virtual TerminalSize size() const = 0;
  // Takes the console over for the run: `colours` become its sixteen
  // colours and the cursor is hidden. Until give_back(), Ctrl-C, Ctrl-Break
  // or closing the console puts back what this changed before the process
  // ends.
  virtual void take_over(const ColourTable& colours) = 0;
  // Writes `cells` into `row` from `column` on; what lies beyond the window
  // is dropped.
  virtual void draw(int row, int column, std::span<const ConsoleCell> cells) = 0;
  // Blanks the whole window in the colours the console used before the run.
  virtual void clear() = 0;
  virtual void move_cursor(int row, int column) = 0;
  virtual void ring_bell() = 0;
  // Puts the console's colours back as take_over() found them and shows the
  // cursor again in the shape it had then (an underline if it was hidden).
  virtual void give_back() = 0;
};

// The console on standard output when the host draws its console cell by
// cell; null when standard output is not a console or the host's consoles
// are terminals (POSIX), which are drawn with control sequences instead.
std::unique_ptr<CellConsole> open_cell_console();

// Writes `cells` as a line of text on standard output, each cell in its
// colours, then a line end: on a Windows console through the console's own
// text colours, which are put back afterwards, so that colours show where
// the console acts on no control sequences. A terminal gets the glyphs
// alone; it shows colours through control sequences instead.
void write_console_line(std::span<const ConsoleCell> cells);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_CELL_CONSOLE_H_
