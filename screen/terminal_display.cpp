#include "screen/terminal_display.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "screen/cp437.h"
#include "screen/terminal_text.h"

namespace gagwire {
namespace {

constexpr std::string_view kTakeOver = "\x1b[?25l\x1b[?7l";
constexpr std::string_view kGiveBack = "\x1b[?7h\x1b[?25h";
// For an end that may come in the middle of a flush (a signal, an
// exception), the colours are reset as well; the leading ESC also ends any
// sequence that the cut left unfinished.
constexpr std::string_view kGiveBackAfterCut = "\x1b[0m\x1b[?7h\x1b[?25h";

void append_number(std::string& out, int value) {
  char digits[12];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// Terminal cursor position, 1-based; row 0 when not known.
struct Position {
  int row = 0;
  int column = 0;
  bool operator==(const Position&) const = default;
};

// The shortest of the moves that do not depend on anything but `at`:
// CR, CUF or CHA on the same row, CUP elsewhere.
void move_cursor(std::string& out, const Position& at, const Position& to) {
  if (at.row == to.row && at.row != 0) {
    if (to.column == 1) {
      out += '\r';
      return;
    }
    std::string forward;
    if (to.column > at.column) {
      forward = "\x1b[";
      if (to.column - at.column > 1) append_number(forward, to.column - at.column);
      forward += 'C';
    }
    std::string absolute = "\x1b[";
    append_number(absolute, to.column);
    absolute += 'G';
    out += !forward.empty() && forward.size() <= absolute.size() ? forward : absolute;
    return;
  }
  out += "\x1b[";
  if (to.row != 1 || to.column != 1) append_number(out, to.row);
  if (to.column != 1) {
    out += ';';
    append_number(out, to.column);
  }
  out += 'H';
}

}  // namespace

TerminalDisplay::TerminalDisplay(const Screen& screen, Terminal& terminal)
    : screen_(screen),
      terminal_(terminal),
      clears_shown_(screen.clears()),
      bells_shown_(screen.bells()) {
  // Until the first clear, the terminal keeps what it showed before the
  // run, which the screen stands for as it is now.
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      shown_[slot(row)][slot(column)] = screen.cell(row, column);
    }
  }
}

TerminalDisplay::~TerminalDisplay() {
  if (started_) {
    terminal_.write(kGiveBackAfterCut);
    terminal_.set_restore_bytes("");
  }
}

void TerminalDisplay::start() {
  // Whoever hides the cursor sees to it that a signal ending the process
  // shows it again.
  terminal_.set_restore_bytes(kGiveBackAfterCut);
  terminal_.write(kTakeOver);
  started_ = true;
}

void TerminalDisplay::flush() {
  std::string out;
  render(out);
  if (!out.empty()) terminal_.write(out);
}

void TerminalDisplay::finish() {
  std::string out;
  render(out);
  out += kGiveBack;
  terminal_.write(out);
  terminal_.set_restore_bytes("");
  started_ = false;
}

void TerminalDisplay::render(std::string& out) {
  const TerminalSize size = terminal_.size();
  const int rows = std::min(size.rows, Screen::kRows);
  const int columns = std::min(size.columns, Screen::kColumns);
  // Whatever was written since the last flush has left the terminal's
  // colours at their defaults and its cursor somewhere unknown.
  TerminalPen pen;
  Position at;

  if (screen_.clears() != clears_shown_) {
    // Cleared in the terminal's own colours, not the screen's: terminals
    // differ in whether an erase takes the current background, so every
    // cell of the screen is drawn anew instead, and on a larger terminal
    // the rest is left in its own colours.
    out += "\x1b[2J";
    for (auto& row : shown_) row.fill(std::nullopt);
    clears_shown_ = screen_.clears();
  }

  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen_.cell(row, column);
      std::optional<Cell>& shown = shown_[slot(row)][slot(column)];
      if (shown == cell) continue;
      const Position here{row, column};
      if (at != here) move_cursor(out, at, here);
      pen.set(out, cell.attribute);
      out += cp437_utf8(cell.code);
      shown = cell;
      // With autowrap off the cursor stays put in the terminal's last
      // column; treating it as unknown there keeps the next move honest.
      at = column < size.columns ? Position{row, column + 1} : Position{};
    }
  }

  // Column 81 shows as 80, and a cursor off a smaller terminal at its edge.
  const Position cursor{std::min(screen_.cursor_row(), rows),
                        std::min(screen_.cursor_column(), columns)};
  if (!out.empty() || cursor != Position{cursor_row_shown_, cursor_column_shown_}) {
    if (at != cursor) move_cursor(out, at, cursor);
    cursor_row_shown_ = cursor.row;
    cursor_column_shown_ = cursor.column;
  }
  pen.reset(out);
  if (screen_.bells() != bells_shown_) {
    out += '\a';
    bells_shown_ = screen_.bells();
  }
}

std::unique_ptr<Display> make_terminal_display(const Screen& screen, Terminal& terminal) {
  return std::make_unique<TerminalDisplay>(screen, terminal);
}

}  // namespace gagwire
