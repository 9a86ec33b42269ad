#include "app/joke_selection.h"

#include "textio/main_sites.h"

namespace gagwire {

Selection select_joke(TextFile& files, float counter, JokePair& pair) {
  files.open_input(kDataFileName, 1, site::kSelectOpen);
  const float limit = counter;
  // A binary32 loop, as the counter itself: past 2^24 the step of one no
  // longer changes i, so a counter that large reads to the end of the list.
  for (float i = 1; i <= limit; i = i + 1) {
    files.read_line(1, pair.first_line, site::kSelectFirstLine);
    if (pair.first_line == kEndOfListMarker) return Selection::kEndOfList;
    files.read_line(1, pair.second_line, site::kSelectSecondLine);
  }
  return Selection::kSelected;
}

}  // namespace gagwire
