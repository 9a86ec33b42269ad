#ifndef GAGWIRE_SCREEN_PC_COLOUR_H_
#define GAGWIRE_SCREEN_PC_COLOUR_H_

#include <cstdint>
#include <string>

namespace gagwire {

// The sixteen PC text colours by number. 8-15 are the bright forms of 0-7.
enum PcColour : std::int16_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// The colours of `attribute` in words: "white on red", "blinking yellow on
// blue".
std::string colour_description(std::uint8_t attribute);

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_PC_COLOUR_H_
