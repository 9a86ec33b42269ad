/*
 * Recognises the board's @ codes at the start of a text and puts a colour attribute into words.
 * Both recognisers look at the front of the view, so a caller scanning a line passes the remainder
 * from each position.
 */
#include "admin/preview/board_codes.h"

#include <cctype>

#include "screen/attribute.h"

namespace gagwire::admin {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Plain ranges, so the answer does not depend on the locale and bytes above 0x7F are not letters.
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Indexed by colour number, where 1 is blue, 2 green, 4 red and 8 adds brightness: 12 is light
// red.
constexpr std::string_view kColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

}  // namespace

std::optional<std::uint8_t> colour_code_at(std::string_view text) {
  if (text.size() < kColourCodeLength || text[0] != '@' || text[1] != 'X') return std::nullopt;
  const int background = hex_value(text[2]);
  const int foreground = hex_value(text[3]);
  if (background < 0 || foreground < 0) return std::nullopt;
  // "@X4F" gives 4 << 4 | 15 = 0x4F, white on red.
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

// A colour code followed by '@', such as "@X4F@", fits this pattern too, so a caller that tells
// them apart must try colour_code_at first.
std::size_t macro_at(std::string_view text) {
  if (text.size() < 3 || text[0] != '@' || !is_ascii_letter(text[1])) return 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '@') return i + 1;
    if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != ':' && c != '_') return 0;
  }
  return 0;
}

std::string colour_description(std::uint8_t attribute) {
  const Attribute colours = Attribute::decode(attribute);
  std::string text = colours.blink ? "blinking " : "";
  text += kColourNames[colours.foreground];
  text += " on ";
  text += kColourNames[colours.background];
  return text;
}

}  // namespace gagwire::admin
