/*
 * Makes a name fit to show by walking it one UTF-8 sequence or single byte at a time, writing
 * control characters as \x escapes and copying the rest unchanged.
 */
#include "app/shown_name.h"

namespace gagwire {
namespace {

bool is_control(unsigned char byte) { return byte < 0x20 || (byte >= 0x7F && byte <= 0x9F); }

// The length of the UTF-8 sequence at the start of `text`, or 0 where none
// begins there.
std::size_t utf8_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // ASCII gives 0 too, so the caller handles it as a single byte, like a stray continuation byte.
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
  // Checked before the loop, which would otherwise read past the end of a name cut off
  // mid-sequence.
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  return length;
}

void append_escaped(std::string& out, std::string_view bytes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (char c : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside kDigits; 0x9B
    // comes out as \x9B.
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
}

}  // namespace

std::string shown_name(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  while (!name.empty()) {
    const std::size_t length = utf8_length(name);
    // Takes at least one byte even where no sequence begins, so the loop ends.
    const std::string_view next = name.substr(0, length == 0 ? 1 : length);
    // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
    const bool control = length == 0 ? is_control(static_cast<unsigned char>(next[0]))
                                     : length == 2 && next[0] == '\xC2' &&
                                           static_cast<unsigned char>(next[1]) <= 0x9F;
    if (control) {
      append_escaped(out, next);
    } else {
      out += next;
    }
    name.remove_prefix(next.size());
  }
  return out;
}

}  // namespace gagwire
