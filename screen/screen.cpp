/*
 * Applies printed bytes to a grid of cells, a cursor and a current attribute. Both print calls
 * pass each byte through act_on_screen, which obeys control codes and hands the others to draw;
 * draws and line ends share next_row, which moves down or scrolls.
 */
#include "screen/screen.h"

#include "screen/attribute.h"
#include "screen/print_rules.h"

namespace gagwire {
namespace {

constexpr int kWindowRows = 24;  // rows 1-24 scroll; row 25 never moves

}  // namespace

// The blanks take the current attribute, so a background set beforehand fills the screen.
void Screen::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', attribute_});
  cursor_row_ = 1;
  cursor_column_ = 1;
  ++clears_;
}

void Screen::locate(int row, int column, Site site) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    raise_run_error(kIllegalFunctionCall, site);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void Screen::set_color(int foreground, int background, Site site) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    raise_run_error(kIllegalFunctionCall, site);
  }
  // Backgrounds 8-15 lose their high bit; foregrounds 16-31 blink.
  attribute_ = Attribute{foreground & 15, background & 7, foreground >= 16}.bits();
}

void Screen::print_inline(std::string_view text) {
  // The text is measured whole, control codes included: 5 bytes at column 77 exceed the 4 cells
  // left and start a new row.
  if (starts_on_next_row(text.size(), cursor_column_)) next_row();
  for (char byte : text) act_on_screen(static_cast<std::uint8_t>(byte));
}

void Screen::print_line(std::string_view text) {
  print_inline(text);
  next_row();
}

const Cell& Screen::cell(int row, int column) const { return cells_[slot(row)][slot(column)]; }

void Screen::draw(std::uint8_t code) {
  // Wrapping waits for the next character, so a line end after a full row moves down once, not
  // twice.
  if (cursor_column_ == kPastLastColumn) next_row();
  cells_[slot(cursor_row_)][slot(cursor_column_)] = Cell{code, attribute_};
  ++cursor_column_;
}

void Screen::act_on_screen(std::uint8_t code) {
  switch (code) {
    case kBell:
      ++bells_;
      break;
    case kTab:
      // Draws at least one blank, so a tab already on a stop still moves: column 9 goes to 17.
      do {
        draw(' ');
      } while (!is_tab_stop(cursor_column_));
      break;
    case kLineFeed:
    case kCarriageReturn:
      next_row();
      break;
    case kHome:
      cursor_row_ = 1;
      cursor_column_ = 1;
      break;
    case kFormFeed:
      clear();
      break;
    case kCursorRight:
      if (cursor_column_ < kColumns) {
        ++cursor_column_;
      } else if (cursor_row_ < kWindowRows) {
        ++cursor_row_;
        cursor_column_ = 1;
      }
      break;
    case kCursorLeft:
      if (cursor_column_ > 1) {
        --cursor_column_;
      } else if (cursor_row_ > 1 && cursor_row_ <= kWindowRows) {
        --cursor_row_;
        cursor_column_ = kColumns;
      }
      break;
    case kCursorUp:
      if (cursor_row_ > 1 && cursor_row_ <= kWindowRows) --cursor_row_;
      break;
    case kCursorDown:
      if (cursor_row_ < kWindowRows) ++cursor_row_;
      break;
    default:
      draw(code);
      break;
  }
}

void Screen::next_row() {
  cursor_column_ = 1;
  if (cursor_row_ < kWindowRows) {
    ++cursor_row_;
    return;
  }
  // Reached from row 24 or 25; either way the cursor ends on row 24.
  scroll_window();
  cursor_row_ = kWindowRows;
}

void Screen::scroll_window() {
  // Goes from the top down so that each row is read before it is overwritten.
  for (int row = 1; row < kWindowRows; ++row) cells_[slot(row)] = cells_[slot(row + 1)];
  cells_[kWindowRows - 1].fill(Cell{' ', attribute_});
}

}  // namespace gagwire
