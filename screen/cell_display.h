#ifndef GAGWIRE_SCREEN_CELL_DISPLAY_H_
#define GAGWIRE_SCREEN_CELL_DISPLAY_H_

#include <array>
#include <cstdint>
#include <optional>

#include "platform/cell_console.h"
#include "screen/display.h"
#include "screen/screen.h"

namespace gagwire {

// Shows a Screen on a console written cell by cell (the Windows console):
// each cell as the Unicode code point of its code-page 437 glyph, in the
// console's sixteen colours, which are the VGA palette for the run. Blink
// is not shown. The bell rings once per flush however often it rang since
// the last.
//
// The screen is the top-left 80x25 of the console's window; a smaller
// window shows what fits. A clear of the screen blanks the whole window in
// the console's own colours and draws every cell of the screen anew.
//
// flush() draws only the cells that changed since the previous flush, one
// run of cells per row, and leaves the console's cursor at the screen's
// cursor (column 81 shows as column 80), so that text the run writes after
// it (the failure report, the end prompt) appears there. A flush with
// nothing new does nothing, not even a cursor move.
class CellDisplay final : public Display {
 public:
  // Keeps references to both; they must outlive the display.
  CellDisplay(const Screen& screen, CellConsole& console);
  // Gives the console back if the run ended without finish().
  ~CellDisplay() override;
  CellDisplay(const CellDisplay&) = delete;
  CellDisplay& operator=(const CellDisplay&) = delete;

  // Sets the VGA colours and hides the cursor.
  void start() override;
  void flush() override;
  // flush(), then the console's own colours and cursor back.
  void finish() override;

 private:
  const Screen& screen_;
  CellConsole& console_;
  // What the console shows in each cell of the screen; nothing once a clear
  // has blanked it and before it is drawn again.
  std::array<std::array<std::optional<Cell>, Screen::kColumns>, Screen::kRows> shown_;
  std::uint64_t clears_shown_;
  std::uint64_t bells_shown_;
  // Where the last flush left the console's cursor, 0-based; -1 before any.
  int cursor_row_shown_ = -1;
  int cursor_column_shown_ = -1;
  bool started_ = false;
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_CELL_DISPLAY_H_
