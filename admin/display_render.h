#ifndef GAGWIRE_ADMIN_DISPLAY_RENDER_H_
#define GAGWIRE_ADMIN_DISPLAY_RENDER_H_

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

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_DISPLAY_RENDER_H_
