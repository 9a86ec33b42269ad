/*
 * Decodes and checks UTF-8 strictly, and names code points for messages. decode_utf8 reads one
 * character from the front of a text and returns its length, by which is_utf8 steps on until the
 * text ends or a sequence fails; an empty text passes.
 */
#include "admin/encoding/utf8.h"

#include <cstdint>
#include <cstring>

#include "textio/hex_text.h"

namespace gagwire::admin {

std::optional<Utf8Char> decode_utf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return Utf8Char{lead, 1};
  std::size_t length;
  char32_t code;
  char32_t smallest;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they are refused here.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29, which is 0xE9.
    code = code << 6 | (next & 0x3F);
  }
  // E0 80 80 has a valid shape but yields 0, below 0x800, and ED A0 80 yields the surrogate
  // 0xD800.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return Utf8Char{code, length};
}

bool is_utf8(std::string_view text) {
  while (!text.empty()) {
    // Most of a text is ASCII: eight bytes without a high bit at a time.
    while (text.size() >= 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data(), sizeof word);
      if ((word & 0x8080808080808080u) != 0) break;
      text.remove_prefix(8);
    }
    if (text.empty()) break;
    if (static_cast<unsigned char>(text[0]) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    std::optional<Utf8Char> next = decode_utf8(text);
    if (!next) return false;
    text.remove_prefix(next->length);
  }
  return true;
}

std::string code_point_name(char32_t code) {
  return "U+" + hex_text(static_cast<std::uint32_t>(code), 4);
}

}  // namespace gagwire::admin
