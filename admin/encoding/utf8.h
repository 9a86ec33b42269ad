#ifndef GAGWIRE_ADMIN_ENCODING_UTF8_H_
#define GAGWIRE_ADMIN_ENCODING_UTF8_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gagwire::admin {

struct Utf8Char {
  char32_t code;
  std::size_t length;  // bytes, 1 to 4
};

// The character at the start of `text`, or nothing when `text` does not
// begin with a well-formed UTF-8 sequence: no overlong forms, no
// surrogates, nothing past U+10FFFF, no sequence cut short.
std::optional<Utf8Char> decode_utf8(std::string_view text);

// Whether the whole of `text` is well-formed UTF-8.
bool is_utf8(std::string_view text);

// "U+00E9".
std::string code_point_name(char32_t code);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_ENCODING_UTF8_H_
