/*
 * Builds hexadecimal text from the lowest digit up.
 */
#include "textio/hex_text.h"

namespace gagwire {

std::string hex_text(std::uint32_t value, int digits) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Zero still fills `digits` places; 0 with 0 gives empty text.
  for (int place = 0; place < digits || value != 0; ++place, value >>= 4)
    text.insert(text.begin(), kDigits[value & 0xF]);
  return text;
}

std::string byte_text(unsigned char byte) { return "0x" + hex_text(byte, 2); }

}  // namespace gagwire
