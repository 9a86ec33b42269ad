/*
 * Turns screen cells into text with pipe colour codes, keeping the last attribute written as a
 * pen, so that codes appear only where a colour changes, inside a text that would read as a code,
 * or at the end.
 */
#include "admin/render/pipe_codes.h"

#include <cstdint>
#include <optional>

#include "app/display_file.h"
#include "screen/attribute.h"

namespace gagwire::admin {
namespace {

constexpr std::uint8_t kNormal = 0x07;

void put_code(std::string& out, int number) {
  out += '|';
  out += static_cast<char>('0' + number / 10);
  out += static_cast<char>('0' + number % 10);
}

// Blink is part of the background's number: background 1 gives 17, or 25 when it blinks.
int background_code(const Attribute& colours) {
  return (colours.blink ? 24 : 16) + colours.background;
}

bool is_digit(std::uint8_t code) { return code >= '0' && code <= '9'; }

}  // namespace

std::string pipe_code_file(const CellRows& rows) {
  std::string out;
  std::optional<std::uint8_t> pen;  // nothing before the first cell
  // How many cells of a "|" and digits, which would read as a code, the
  // text has just written.
  int pipe_and_digits = 0;
  auto set = [&](std::uint8_t bits, bool again) {
    const Attribute wanted = Attribute::decode(bits);
    if (again || !pen || Attribute::decode(*pen).foreground != wanted.foreground)
      put_code(out, wanted.foreground);
    if (!pen || background_code(Attribute::decode(*pen)) != background_code(wanted))
      put_code(out, background_code(wanted));
    pen = bits;
    pipe_and_digits = 0;
  };
  for (const std::vector<Cell>& row : rows) {
    for (const Cell& cell : row) {
      if (cell.attribute != pen) set(cell.attribute, false);
      // In light grey the text "|12" goes out as "|1|072": the foreground code is repeated though
      // the pen has not changed.
      if (pipe_and_digits == 2 && is_digit(cell.code)) set(cell.attribute, true);
      out += static_cast<char>(cell.code);
      if (cell.code == '|')
        pipe_and_digits = 1;
      else
        pipe_and_digits = pipe_and_digits > 0 && is_digit(cell.code) ? pipe_and_digits + 1 : 0;
    }
    // A row of full width gets no line break, so the count runs on into the next row, whose bytes
    // follow directly.
    if (row.size() < kCallerColumns) {
      out += "\r\n";
      pipe_and_digits = 0;
    }
  }
  // With no cells the pen is still empty and so is the file.
  if (pen && *pen != kNormal) set(kNormal, false);
  return out;
}

}  // namespace gagwire::admin
