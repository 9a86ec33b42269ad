#ifndef GAGWIRE_SCREEN_TERMINAL_TEXT_H_
#define GAGWIRE_SCREEN_TERMINAL_TEXT_H_

#include <cstdint>
#include <string>

#include "screen/cell.h"

namespace gagwire {

// Cells as a terminal driven by control sequences shows them: each as the
// UTF-8 of its code-page 437 glyph, in 24-bit VGA colours, blink as SGR 5.
// No byte of a cell reaches the terminal except through the glyph table,
// so text from a file cannot send control sequences of its own. The run's
// terminal display and the companion's preview both write through here.

// The colours the terminal shows text in, as far as this pen has set
// them; at first, and after reset(), the terminal's own.
class TerminalPen {
 public:
  // Appends to `out` the one SGR sequence that gives the terminal the
  // colours of `attribute`, holding only the parts that differ from what
  // it shows now; nothing when none does.
  void set(std::string& out, std::uint8_t attribute);
  // Appends the sequence that gives the terminal its own colours back,
  // unless it has them.
  void reset(std::string& out);

 private:
  int foreground_ = -1;  // -1: the terminal's own colour
  int background_ = -1;
  bool blink_ = false;
};

// `rows` as lines of text for a terminal, each ended by LF: every cell's
// glyph, with `colour` in its colours, a colour sequence only where the
// colour changes, and the terminal's own colours back at each line end so
// that no colour spills into the rest of a row. Without `colour`, the
// glyphs alone.
std::string terminal_lines(const CellRows& rows, bool colour);

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_TERMINAL_TEXT_H_
