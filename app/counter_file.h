#ifndef GAGWIRE_APP_COUNTER_FILE_H_
#define GAGWIRE_APP_COUNTER_FILE_H_

#include "textio/text_file.h"

namespace gagwire {

// The counter file remembers which joke pair the next run shows: one line,
// the number text of the value, a blank, CR LF.

// Reads the first line of the counter file as a number stored as single.
// Raises the file's failures, 6 "Overflow" and 13 "Type mismatch".
float read_counter(TextFile& files);

// Replaces the counter file's contents with `value`.
void write_counter(TextFile& files, float value);

}  // namespace gagwire

#endif  // GAGWIRE_APP_COUNTER_FILE_H_
