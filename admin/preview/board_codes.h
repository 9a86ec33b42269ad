#ifndef GAGWIRE_ADMIN_PREVIEW_BOARD_CODES_H_
#define GAGWIRE_ADMIN_PREVIEW_BOARD_CODES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gagwire::admin {

// The board's own @ codes in the text it shows its callers.

inline constexpr std::size_t kColourCodeLength = 4;

// The colour attribute set by the colour code at the start of `text`:
// "@X" and two hexadecimal digits (either case), the background first,
// then the foreground; a background digit of 8 or more blinks. Nothing
// when `text` does not begin with one.
std::optional<std::uint8_t> colour_code_at(std::string_view text);

// The length of an @ macro such as "@USER@" or "@POS:40@" at the start of
// `text` (an @, a letter, letters, digits, ':' or '_', and a closing @),
// which the board may replace with text of its own; 0 when there is none.
std::size_t macro_at(std::string_view text);

// "white on red", "blinking yellow on blue".
std::string colour_description(std::uint8_t attribute);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_PREVIEW_BOARD_CODES_H_
