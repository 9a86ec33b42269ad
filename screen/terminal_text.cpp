/*
 * Turns cells into terminal text, with TerminalPen remembering the colours already sent so that
 * only differences go out. terminal_lines() runs one pen over all the rows: set() before each
 * coloured glyph, reset() before each LF. What the pen remembers holds only while nothing else
 * changes the terminal's colours.
 */
#include "screen/terminal_text.h"

#include <string_view>

#include "screen/attribute.h"
#include "screen/cp437.h"
#include "screen/vga_palette.h"

namespace gagwire {
namespace {

void append_rgb(std::string& out, std::string_view selector, int colour) {
  const Rgb& rgb = kVgaPalette[static_cast<std::size_t>(colour)];
  out += selector;
  for (int part : {rgb.red, rgb.green, rgb.blue}) {
    out += ';';
    out += std::to_string(part);
  }
}

}  // namespace

void TerminalPen::set(std::string& out, std::uint8_t attribute) {
  const Attribute wanted = Attribute::decode(attribute);
  std::string parameters;
  auto next = [&parameters]() -> std::string& {
    if (!parameters.empty()) parameters += ';';
    return parameters;
  };
  // From a fresh pen, foreground 15 on background 1 gives "38;2;255;255;255;48;2;0;0;170".
  if (wanted.foreground != foreground_) append_rgb(next(), "38;2", wanted.foreground);
  if (wanted.background != background_) append_rgb(next(), "48;2", wanted.background);
  if (wanted.blink != blink_) next() += wanted.blink ? "5" : "25";
  if (parameters.empty()) return;
  out += "\x1b[";
  out += parameters;
  out += 'm';
  foreground_ = wanted.foreground;
  background_ = wanted.background;
  blink_ = wanted.blink;
}

void TerminalPen::reset(std::string& out) {
  if (foreground_ < 0 && background_ < 0 && !blink_) return;
  out += "\x1b[0m";
  *this = TerminalPen();
}

std::string terminal_lines(const CellRows& rows, bool colour) {
  std::string out;
  TerminalPen pen;
  for (const std::vector<Cell>& row : rows) {
    for (const Cell& cell : row) {
      if (colour) pen.set(out, cell.attribute);
      out += cp437_utf8(cell.code);
    }
    // Without `colour` the pen was never set, so this appends nothing.
    pen.reset(out);
    out += '\n';
  }
  return out;
}

}  // namespace gagwire
