#ifndef GAGWIRE_TEXTIO_HEX_TEXT_H_
#define GAGWIRE_TEXTIO_HEX_TEXT_H_

#include <cstdint>
#include <string>

namespace gagwire {

// `value` in upper-case hexadecimal digits, with leading zeros up to
// `digits` of them and more where it needs more: "1A2F" for 0x1A2F and 4,
// "0B" for 0x0B and 2, "1F600" for 0x1F600 and 4.
std::string hex_text(std::uint32_t value, int digits);

// A byte as messages name it: "0x1B".
std::string byte_text(unsigned char byte);

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_HEX_TEXT_H_
