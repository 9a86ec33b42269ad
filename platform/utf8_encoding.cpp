/*
 * Picks the sequence length from the code's range, then puts the high bits into the lead byte and
 * six bits into each continuation byte.
 */
#include "platform/utf8_encoding.h"

#include <cstdint>

namespace gagwire {

std::string encode_utf8(char32_t glyph) {
  const auto code = static_cast<std::uint32_t>(glyph);
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // U+2592, for example, puts 2 into E2, 0x16 into 96 and 0x12 into 92.
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace gagwire
