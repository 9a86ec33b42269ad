#include "screen/screen.h"

#include <cstddef>

namespace gagwire {
namespace {

constexpr int kWindowRows = 24;  // rows 1-24 scroll; row 25 never moves
constexpr int kPastLastColumn = Screen::kColumns + 1;

enum Control : std::uint8_t {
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

constexpr std::string_view kLineEnd = "\r\n";

// A text that does not fit in the cells left on the row from `column` on
// starts on the next row; at column 1 nothing fits better, so nothing moves.
// On the stream the column can pass 81, and there even an empty text counts
// as not fitting.
bool starts_on_next_row(std::size_t length, int column) {
  return column > 1 && static_cast<std::ptrdiff_t>(length) > kPastLastColumn - column;
}

bool is_tab_stop(int column) { return (column - 1) % 8 == 0; }

}  // namespace

Screen::Screen(StandardOutput* stream) : stream_(stream) {}

void Screen::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', attribute_});
  cursor_row_ = 1;
  cursor_column_ = 1;
  ++clears_;
}

void Screen::locate(int row, int column, Site site) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    raise(kIllegalFunctionCall, site);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void Screen::set_color(int foreground, int background, Site site) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    raise(kIllegalFunctionCall, site);
  }
  // Backgrounds 8-15 lose their high bit; foregrounds 16-31 blink.
  attribute_ = static_cast<std::uint8_t>((foreground & 15) | (background & 7) << 4 |
                                         (foreground >= 16 ? 0x80 : 0));
}

void Screen::print_inline(std::string_view text) {
  if (stream_ != nullptr) {
    std::string bytes;
    append_stream_bytes(text, bytes);
    if (!bytes.empty()) stream_->write(bytes);
    return;
  }
  if (starts_on_next_row(text.size(), cursor_column_)) next_row();
  for (char byte : text) act_on_screen(static_cast<std::uint8_t>(byte));
}

void Screen::print_line(std::string_view text) {
  if (stream_ != nullptr) {
    std::string bytes;
    append_stream_bytes(text, bytes);
    bytes += kLineEnd;
    stream_column_ = 1;
    stream_->write(bytes);
    return;
  }
  print_inline(text);
  next_row();
}

const Cell& Screen::cell(int row, int column) const { return cells_[row - 1][column - 1]; }

void Screen::draw(std::uint8_t code) {
  if (cursor_column_ == kPastLastColumn) next_row();
  cells_[cursor_row_ - 1][cursor_column_ - 1] = Cell{code, attribute_};
  ++cursor_column_;
}

void Screen::act_on_screen(std::uint8_t code) {
  switch (code) {
    case kBell:
      ++bells_;
      break;
    case kTab:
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
  scroll_window();
  cursor_row_ = kWindowRows;
}

void Screen::scroll_window() {
  for (int row = 1; row < kWindowRows; ++row) cells_[row - 1] = cells_[row];
  cells_[kWindowRows - 1].fill(Cell{' ', attribute_});
}

void Screen::append_stream_bytes(std::string_view text, std::string& bytes) {
  if (starts_on_next_row(text.size(), stream_column_)) {
    bytes += kLineEnd;
    stream_column_ = 1;
  }
  for (char byte : text) {
    switch (static_cast<std::uint8_t>(byte)) {
      case 0:
        break;
      case kLineFeed:
      case kCarriageReturn:
        bytes += kLineEnd;
        stream_column_ = 1;
        break;
      case kHome:
      case kFormFeed:
        bytes += byte;
        stream_column_ = 1;
        break;
      case kTab:
        // A tab counts as reaching the next tab stop, as it does on the
        // cells, so text after it fits the same way on both routes.
        bytes += byte;
        do {
          ++stream_column_;
        } while (!is_tab_stop(stream_column_));
        break;
      default:
        bytes += byte;
        ++stream_column_;
        break;
    }
  }
}

}  // namespace gagwire
