#ifndef GAGWIRE_SCREEN_ATTRIBUTE_H_
#define GAGWIRE_SCREEN_ATTRIBUTE_H_

#include <cstdint>

namespace gagwire {

// A cell's colour attribute: bits 0-3 the foreground colour, bits 4-6 the
// background colour, bit 7 blink. The one place that knows the bits.
struct Attribute {
  int foreground;  // 0-15
  int background;  // 0-7
  bool blink;

  static Attribute decode(std::uint8_t bits) {
    return {bits & 0x0F, (bits >> 4) & 0x07, (bits & 0x80) != 0};
  }
  std::uint8_t bits() const {
    return static_cast<std::uint8_t>((foreground & 0x0F) | (background & 0x07) << 4 |
                                     (blink ? 0x80 : 0));
  }
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_ATTRIBUTE_H_
