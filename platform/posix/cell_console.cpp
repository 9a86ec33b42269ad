#include "platform/cell_console.h"

#include <string>

#include "platform/standard_streams.h"
#include "platform/utf8_encoding.h"

namespace gagwire {

// A POSIX console is a terminal: the run draws on it with control sequences.
std::unique_ptr<CellConsole> open_cell_console() { return nullptr; }

void write_console_line(std::span<const ConsoleCell> cells) {
  std::string line;
  for (const ConsoleCell& cell : cells) line += encode_utf8(cell.glyph);
  line += '\n';
  write_standard_text(StandardStream::kOutput, line);
}

}  // namespace gagwire
