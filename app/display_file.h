#ifndef GAGWIRE_APP_DISPLAY_FILE_H_
#define GAGWIRE_APP_DISPLAY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/board.h"
#include "app/joke_pair.h"
#include "screen/cell.h"
#include "textio/text_file.h"

namespace gagwire {

// The board's display file (kDisplayFileName), the one place that knows its
// form: what the board shows its callers, a boxed heading and the two joke
// lines, in code page 437 with the board's @X colour codes. The run writes
// it; the companion reads it back as the cells a caller's screen shows,
// which is where every other form of the day's joke starts from.

// The heading the display file shows in its box, above the joke.
inline constexpr char kDisplayFileHeading[] = "GagWIRE - PCBoard Joke of the day";

// The colour codes the display file puts around a joke line.
struct JokeLineCodes {
  std::string_view before;
  std::string_view after;
};
inline constexpr JokeLineCodes kFirstLineCodes{"@X0A", "@X70@X07"};
inline constexpr JokeLineCodes kSecondLineCodes{"@X0E", "@X07"};

// The joke line `line` as the display file holds it: a first line
// without the blanks at its ends, a second line as it is.
std::string_view published_line(std::string_view line, bool first_line);

// The bytes of the display file's line for the joke line `line`: the
// published line and its colour codes. Writing the file fails above
// kMaxTextLength.
std::size_t display_line_length(std::string_view line, bool first_line);

// Closes every open file, then writes the display file: eleven lines, the
// heading's box, the joke lines and their codes. Raises 5 "Illegal
// function call" for a joke line too long to be joined with its colour
// codes, with the lines before it on their way to the file.
void write_display_file(TextFile& files, const JokePair& pair);

// The columns of a caller's screen, which wraps a longer line.
inline constexpr std::size_t kCallerColumns = 80;

// A colour code: "@X" and two hexadecimal digits, the background first,
// then the foreground; a background digit of 8 or more blinks.
inline constexpr std::size_t kColourCodeLength = 4;

// The colour attribute set by the colour code at the start of `text`
// (its digits in either case); nothing when `text` does not begin with one.
std::optional<std::uint8_t> colour_code_at(std::string_view text);

// The length of an @ macro such as "@USER@" or "@POS:40@" at the start of
// `text` (an @, a letter, letters, digits, ':' or '_', and a closing @),
// which the board may replace with text of its own; 0 when there is none.
std::size_t macro_at(std::string_view text);

// The display file's lines (as read, without their line ends) as a
// caller's screen shows them: one row for each line and for each further
// kCallerColumns cells of a long one, each byte a cell in the colours the
// last colour code set (from light grey on black at the start, carried
// from line to line), the colour codes taking no cell, a tab blanks up to
// the next multiple of 8, other @ text as it stands.
CellRows display_file_rows(const std::vector<std::string>& lines);

}  // namespace gagwire

#endif  // GAGWIRE_APP_DISPLAY_FILE_H_
