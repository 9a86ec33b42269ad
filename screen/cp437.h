#ifndef GAGWIRE_SCREEN_CP437_H_
#define GAGWIRE_SCREEN_CP437_H_

#include <cstdint>
#include <string_view>

namespace gagwire {

// The UTF-8 text of the glyph that code `code` shows on a code-page 437
// screen. Every code has a visible glyph: the control codes 1-31 and 127 show
// their symbols (1 a smiling face, 27 a left arrow, 127 a small house), 0 shows
// as a blank and 255 as a no-break space. The result points into static
// storage.
std::string_view cp437_utf8(std::uint8_t code);

// The same glyph as one Unicode code point, for a console that takes its
// cells as characters rather than as bytes.
char32_t cp437_code_point(std::uint8_t code);

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_CP437_H_
