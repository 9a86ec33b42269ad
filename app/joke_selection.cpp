#include "app/joke_selection.h"

#include <cstdint>
#include <limits>

#include "app/board.h"
#include "app/run_file.h"
#include "app/run_sites.h"

namespace gagwire {
namespace {

constexpr std::uint64_t kEveryPair = std::numeric_limits<std::uint64_t>::max();

// How many pairs a loop reads that counts them in binary32 from 1 for as
// long as the count stays at or below `counter`, as the counter itself is
// a binary32: none for a counter below 1 (or not a number), floor(counter)
// below 2^24, and from 2^24 on, where adding one to a binary32 no longer
// changes it, every pair up to the end of the list.
std::uint64_t pairs_counted_to(float counter) {
  constexpr float kStuck = 16777216.0f;  // 2^24
  if (counter >= kStuck) return kEveryPair;
  if (!(counter >= 1)) return 0;
  return static_cast<std::uint64_t>(counter);
}

}  // namespace

Selection select_joke(TextFile& files, float counter, JokePair& pair) {
  files.open_input(kDataFileName, kRunFile, site::kSelectOpen);
  const std::uint64_t pairs = pairs_counted_to(counter);
  if (pairs == 0) return Selection::kSelected;

  // The pairs before the one kept are passed over without being kept. Runs
  // of plain lines go at the speed of the marks; a line that needs the
  // full line rules, or may be the marker, is taken on its own, as a first
  // or a second line by where it stands.
  const std::uint64_t lines_to_skip = pairs == kEveryPair ? kEveryPair : 2 * (pairs - 1);
  for (std::uint64_t line = 0; line < lines_to_skip; ++line) {
    line += files.skip_plain_lines(kRunFile, lines_to_skip - line, kEndOfListMarker);
    if (line == lines_to_skip) break;
    if (line % 2 == 1) {
      files.skip_line(kRunFile, site::kSelectSecondLine);
    } else if (files.skip_line(kRunFile, kEndOfListMarker, site::kSelectFirstLine)) {
      return Selection::kEndOfList;
    }
  }

  files.read_line(kRunFile, pair.first_line, site::kSelectFirstLine);
  if (pair.first_line == kEndOfListMarker) return Selection::kEndOfList;
  files.read_line(kRunFile, pair.second_line, site::kSelectSecondLine);
  return Selection::kSelected;
}

}  // namespace gagwire
