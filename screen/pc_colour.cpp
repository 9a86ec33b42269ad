/*
 * Turns a screen attribute byte into readable words by decoding it and looking both colours up in
 * one name table.
 */
#include "screen/pc_colour.h"

#include <string_view>

#include "screen/attribute.h"

namespace gagwire {
namespace {

// Indexed by colour number, so the order must match PcColour: entry 14 is "yellow", as kYellow is
// 14.
constexpr std::string_view kColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

}  // namespace

std::string colour_description(std::uint8_t attribute) {
  const Attribute colours = Attribute::decode(attribute);
  std::string text = colours.blink ? "blinking " : "";
  text += kColourNames[colours.foreground];
  text += " on ";
  text += kColourNames[colours.background];
  return text;
}

}  // namespace gagwire
