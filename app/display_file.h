#ifndef GAGWIRE_APP_DISPLAY_FILE_H_
#define GAGWIRE_APP_DISPLAY_FILE_H_

#include "app/joke_pair.h"
#include "textio/text_file.h"

namespace gagwire {

inline constexpr char kDisplayFileName[] = "GagWire.PCB";
// The heading the display file shows in its box, above the joke.
inline constexpr char kDisplayFileHeading[] = "GagWIRE - PCBoard Joke of the day";

// Closes every open file, then writes the board's display file: a boxed
// heading in @X colour codes and the two joke lines, eleven lines in all.
// The first line is written trimmed of blanks at both ends, the second as
// read. Raises 5 "Illegal function call" for a joke
// line too long to be joined with its colour codes.
void write_display_file(TextFile& files, const JokePair& pair);

}  // namespace gagwire

#endif  // GAGWIRE_APP_DISPLAY_FILE_H_
