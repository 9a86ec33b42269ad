/*
 * Joins the bytes or UTF-8 glyphs of each row's cells and ends every row, even an empty or
 * full-width one, with the caller's line end.
 */
#include "admin/render/plain_text.h"

#include "screen/cp437.h"

namespace gagwire::admin {

std::string plain_text_file(const CellRows& rows, TextEncoding encoding,
                            std::string_view line_end) {
  std::string out;
  for (const std::vector<Cell>& row : rows) {
    for (const Cell& cell : row) {
      if (encoding == TextEncoding::kUtf8)
        out += cp437_utf8(cell.code);
      else
        out += static_cast<char>(cell.code);
    }
    out += line_end;
  }
  return out;
}

}  // namespace gagwire::admin
