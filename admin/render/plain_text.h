#ifndef GAGWIRE_ADMIN_RENDER_PLAIN_TEXT_H_
#define GAGWIRE_ADMIN_RENDER_PLAIN_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "screen/cell.h"

namespace gagwire::admin {

enum class TextEncoding {
  kCp437,  // each cell's byte as it stands, for a board
  kUtf8,   // each cell's glyph, as the screen draws it
};

// The rows of a caller's screen as text without colours: one line for each
// row, ended by `line_end`.
std::string plain_text_file(const CellRows& rows, TextEncoding encoding, std::string_view line_end);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_RENDER_PLAIN_TEXT_H_
