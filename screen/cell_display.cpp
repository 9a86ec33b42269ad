/*
 * Draws a Screen on a cell console by difference: a copy of what the console shows is compared
 * with the screen, and the differing span of each row is converted and sent. Clears and bells are
 * counts, compared with those last acted on. start() takes the console over, flush() brings it up
 * to date, and finish() or the destructor gives it back.
 */
#include "screen/cell_display.h"

#include <algorithm>
#include <vector>

#include "screen/attribute.h"
#include "screen/cp437.h"
#include "screen/vga_palette.h"

namespace gagwire {
namespace {

ColourTable vga_colours() {
  ColourTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Rgb& rgb = kVgaPalette[i];
    // Packed as 0xRRGGBB: red 170, green 85, blue 0 gives 0xAA5500.
    table[i] = static_cast<std::uint32_t>(rgb.red) << 16 |
               static_cast<std::uint32_t>(rgb.green) << 8 | rgb.blue;
  }
  return table;
}

ConsoleCell console_cell(const Cell& cell) {
  const Attribute attribute = Attribute::decode(cell.attribute);
  return ConsoleCell{cp437_code_point(cell.code), static_cast<std::uint8_t>(attribute.foreground),
                     static_cast<std::uint8_t>(attribute.background)};
}

}  // namespace

CellDisplay::CellDisplay(const Screen& screen, CellConsole& console)
    : screen_(screen),
      console_(console),
      clears_shown_(screen.clears()),
      bells_shown_(screen.bells()) {
  // Until the first clear, the console keeps what it showed before the
  // run, which the screen stands for as it is now.
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      shown_[slot(row)][slot(column)] = screen.cell(row, column);
    }
  }
}

CellDisplay::~CellDisplay() {
  if (started_) console_.give_back();
}

void CellDisplay::start() {
  console_.take_over(vga_colours());
  started_ = true;
}

void CellDisplay::flush() {
  const TerminalSize size = console_.size();
  // Changed cells outside a smaller window keep their old entry in shown_, so they still differ
  // and are drawn once it grows.
  const int rows = std::clamp(size.rows, 0, Screen::kRows);
  const int columns = std::clamp(size.columns, 0, Screen::kColumns);

  if (screen_.clears() != clears_shown_) {
    console_.clear();
    // An empty entry equals no cell, so blank cells are redrawn too.
    for (auto& row : shown_) row.fill(std::nullopt);
    clears_shown_ = screen_.clears();
  }

  std::vector<ConsoleCell> run;
  for (int row = 1; row <= rows; ++row) {
    auto& shown = shown_[slot(row)];
    int first = 0;
    int last = 0;
    for (int column = 1; column <= columns; ++column) {
      if (shown[slot(column)] == screen_.cell(row, column)) continue;
      // Columns count from 1, so 0 means no difference yet. Changes at columns 3 and 7 make one
      // run, 3 to 7, with the unchanged cells between.
      if (first == 0) first = column;
      last = column;
    }
    if (first == 0) continue;
    run.clear();
    for (int column = first; column <= last; ++column) {
      const Cell& cell = screen_.cell(row, column);
      run.push_back(console_cell(cell));
      shown[slot(column)] = cell;
    }
    console_.draw(row - 1, first - 1, run);
  }

  // Drawing cells leaves the cursor where it is, so it moves only when the
  // screen's has. Column 81 shows as 80, and a cursor off a smaller window
  // at its edge.
  const int cursor_row = std::max(std::min(screen_.cursor_row(), rows), 1) - 1;
  // Column 81 in an 80-column window becomes 80, then 79 counted from 0; the max keeps an empty
  // window from giving -1.
  const int cursor_column = std::max(std::min(screen_.cursor_column(), columns), 1) - 1;
  if (cursor_row != cursor_row_shown_ || cursor_column != cursor_column_shown_) {
    console_.move_cursor(cursor_row, cursor_column);
    cursor_row_shown_ = cursor_row;
    cursor_column_shown_ = cursor_column;
  }
  if (screen_.bells() != bells_shown_) {
    console_.ring_bell();
    bells_shown_ = screen_.bells();
  }
}

void CellDisplay::finish() {
  flush();
  console_.give_back();
  // Keeps the destructor from giving the console back a second time.
  started_ = false;
}

}  // namespace gagwire
