#ifndef GAGWIRE_APP_RUN_SEQUENCE_H_
#define GAGWIRE_APP_RUN_SEQUENCE_H_

#include <optional>
#include <string>
#include <string_view>

#include "app/joke_pair.h"
#include "screen/text_screen.h"
#include "textio/run_error.h"
#include "textio/text_file.h"

namespace gagwire {

// The values of one pass. A restarted pass begins from a fresh set, so
// nothing of the interrupted one survives.
struct RunValues {
  std::string option;
  bool no_board = false;
  float counter = 0;
  float next_counter = 0;
  JokePair pair;
};

// What a run held when it ended or failed, for a caller that watches it
// (the companion's forecast reads the joke and the counter from here).
struct RunRecord {
  // Those of the last pass begun.
  RunValues values;
  // The counter value that the first pass read from the counter file, as
  // the file held it when the run began; nothing until it has been read.
  std::optional<float> counter;
  // The counter ran past the list and a second pass began.
  bool restarted = false;
};

// Runs the pass for `command_line` on `screen` and the files of the
// current directory: the reset run, the no-board run or the normal run,
// with the one restart at pair 1 when the counter runs past the list.
// Returns the site of the step that ended the run; the caller's end
// sequence closes what is still open. Raises RunError for every failure,
// including 62 "Input past end of file" when the restarted pass meets the
// end-of-list marker again (a list without jokes). `record` is kept up to
// date as the run goes, so it tells what the run held at a failure too.
Site run_passes(std::string_view command_line, TextScreen& screen, TextFile& files,
                RunRecord& record);
Site run_passes(std::string_view command_line, TextScreen& screen, TextFile& files);

}  // namespace gagwire

#endif  // GAGWIRE_APP_RUN_SEQUENCE_H_
