#ifndef GAGWIRE_APP_JOKE_SELECTION_H_
#define GAGWIRE_APP_JOKE_SELECTION_H_

#include "app/joke_pair.h"
#include "textio/text_file.h"

namespace gagwire {

// The line after the last joke. Recognised only where a joke's first line
// is expected.
inline constexpr char kEndOfListMarker[] = "JuM BoTaRi";

enum class Selection { kSelected, kEndOfList };

// Opens the data file as file 1 and goes through pairs 1, 2, ... for as
// long as a binary32 counter from 1 stays at or below `counter`, keeping
// only the last in `pair`: pair floor(counter), or `pair` left as it was
// for a counter below 1.
// The data file stays open. Returns kEndOfList when a first line is the
// marker. Raises 62 "Input past end of file" for a list that ends early.
Selection select_joke(TextFile& files, float counter, JokePair& pair);

}  // namespace gagwire

#endif  // GAGWIRE_APP_JOKE_SELECTION_H_
