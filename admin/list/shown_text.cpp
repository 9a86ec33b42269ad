/*
 * Makes text fit to print on a terminal by two routes: code page 437 goes byte by byte to a caret
 * pair or a glyph, while UTF-8 is decoded a character at a time and passed on as it is, unless it
 * would steer the terminal or does not decode.
 */
#include "admin/list/shown_text.h"

#include "admin/encoding/utf8.h"
#include "screen/cp437.h"
#include "textio/hex_text.h"

namespace gagwire::admin {
namespace {

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void append_caret(std::string& out, unsigned char byte) {
  out += '^';
  // A tab, 09, plus 40 gives 49, 'I' (all hexadecimal); DEL would come to BF, hence its own case.
  out += static_cast<char>(byte == 0x7F ? '?' : byte + 0x40);
}

// Characters that change how a terminal lays out or reads what follows.
bool acts_on_terminal(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
}

}  // namespace

std::string shown_text(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (is_control(byte)) {
      append_caret(out, byte);
    } else {
      out += cp437_utf8(byte);
    }
  }
  return out;
}

std::string quoted(std::string_view cp437, std::size_t limit) {
  if (cp437.size() <= limit) return '"' + shown_text(cp437) + '"';
  // Cut before the conversion, so `limit` counts input bytes and no UTF-8 sequence is split.
  return '"' + shown_text(cp437.substr(0, limit)) + "...\"";
}

std::string quoted_utf8(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    std::optional<Utf8Char> next = decode_utf8(text);
    if (!next) {
      // Just one byte is given up before decoding starts again, so valid characters after a bad
      // byte still show.
      out += "\\x" + hex_text(static_cast<unsigned char>(text[0]), 2);
      text.remove_prefix(1);
      continue;
    }
    if (acts_on_terminal(next->code)) {
      out += code_point_name(next->code);
    } else {
      out += text.substr(0, next->length);
    }
    text.remove_prefix(next->length);
  }
  return out + '"';
}

}  // namespace gagwire::admin
