#include "platform/cell_console.h"

#include <string>

#include "platform/standard_streams.h"

namespace gagwire {
namespace {

void append_utf8(std::string& out, char32_t glyph) {
  const auto code = static_cast<std::uint32_t>(glyph);
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// A POSIX console is a terminal: the run draws on it with control sequences.
std::unique_ptr<CellConsole> open_cell_console() { return nullptr; }

void write_console_line(std::span<const ConsoleCell> cells) {
  std::string line;
  for (const ConsoleCell& cell : cells) append_utf8(line, cell.glyph);
  line += '\n';
  write_standard_text(StandardStream::kOutput, line);
}

}  // namespace gagwire
