#ifndef GAGWIRE_SCREEN_TERMINAL_DISPLAY_H_
#define GAGWIRE_SCREEN_TERMINAL_DISPLAY_H_

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace gagwire {

// Shows a Screen on a terminal driven by control sequences: each cell as
// the UTF-8 of its code-page 437 glyph in 24-bit VGA colours, blink as
// SGR 5, the bell as one BEL per flush however often it rang since the
// last. No byte of the cells reaches the terminal except through the glyph
// table, so a joke line cannot send control sequences of its own.
//
// The screen is the terminal's top-left 80x25, at the size the terminal
// has at each flush; a smaller terminal shows what fits and nothing wraps.
// A clear of the screen clears the whole terminal and draws every cell of
// the screen anew; outside the screen the terminal keeps its own colours.
//
// flush() sends only what changed since the previous flush, one write per
// flush, and leaves the terminal's cursor at the screen's cursor (column 81
// shows as column 80) and its colours at their defaults, so that text the
// run writes after it (the failure report, the end prompt) appears there in
// plain colours. A flush with nothing new writes nothing, not even a cursor
// move. Text written between flushes is the run's own: cells it covers are
// not redrawn.
class TerminalDisplay final : public Display {
 public:
  // Keeps references to both; they must outlive the display.
  TerminalDisplay(const Screen& screen, Terminal& terminal);
  // Gives the terminal back if the run ended without finish().
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Hides the cursor and turns autowrap off, and registers with the
  // terminal the bytes that undo both for a signal that ends the process.
  void start() override;
  void flush() override;
  // flush(), then the cursor shown and autowrap on again, in the same write.
  void finish() override;

 private:
  // Appends to `out` what brings the terminal up to date with the screen.
  void render(std::string& out);

  const Screen& screen_;
  Terminal& terminal_;
  // What the terminal shows in each cell of the screen; nothing once a
  // clear has erased it and before it is drawn again.
  std::array<std::array<std::optional<Cell>, Screen::kColumns>, Screen::kRows> shown_;
  std::uint64_t clears_shown_;
  std::uint64_t bells_shown_;
  // Where the last flush left the terminal's cursor; row 0 before any.
  int cursor_row_shown_ = 0;
  int cursor_column_shown_ = 0;
  bool started_ = false;
};

std::unique_ptr<Display> make_terminal_display(const Screen& screen, Terminal& terminal);

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_TERMINAL_DISPLAY_H_
