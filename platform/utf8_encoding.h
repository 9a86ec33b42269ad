#ifndef GAGWIRE_PLATFORM_UTF8_ENCODING_H_
#define GAGWIRE_PLATFORM_UTF8_ENCODING_H_

#include <string>

namespace gagwire {

// The UTF-8 bytes of `code`, a character up to U+10FFFF, as a terminal, a
// console and a sysop's editor take text.
std::string encode_utf8(char32_t code);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_UTF8_ENCODING_H_
