#ifndef GAGWIRE_ADMIN_PREVIEW_DISPLAY_RENDER_H_
#define GAGWIRE_ADMIN_PREVIEW_DISPLAY_RENDER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace gagwire::admin {

// The columns of a caller's screen.
inline constexpr int kCallerScreenColumns = 80;

// The lines of a display file as a caller's screen shows them, as UTF-8
// text for a terminal: each byte as its code page 437 glyph, the board's
// colour codes ("@X" and two hexadecimal digits) as the colours and blink
// they stand for, in the screen's own 24-bit VGA colours, other @ text as
// it stands. A tab moves to the next multiple of 8; a line wraps after 80
// cells as it does on the caller's screen. No byte of the file reaches the
// terminal raw: control bytes show as their glyphs. The colour a code sets
// carries over to the next lines, from light grey on black at the start.
// Without `colour`, the glyphs alone.
std::string render_display_file(const std::vector<std::string>& lines, bool colour);

// One cell of a caller's screen: a code page 437 byte and its PC text
// attribute (foreground in bits 0-3, background in 4-6, blink in 7).
struct CallerCell {
  std::uint8_t code;
  std::uint8_t attribute;
};

// The rows of cells render_display_file() writes, one row for each line
// and for each further 80 cells of a long one.
std::vector<std::vector<CallerCell>> display_file_rows(const std::vector<std::string>& lines);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_PREVIEW_DISPLAY_RENDER_H_
