#ifndef GAGWIRE_APP_RUN_SEQUENCE_H_
#define GAGWIRE_APP_RUN_SEQUENCE_H_

#include <string_view>

#include "screen/text_screen.h"
#include "textio/run_error.h"
#include "textio/text_file.h"

namespace gagwire {

// Runs the pass for `command_line` on `screen` and the files of the
// current directory: the reset run, the no-board run or the normal run,
// with the one restart at pair 1 when the counter runs past the list.
// Returns the site of the step that ended the run; the caller's end
// sequence closes what is still open. Raises RunError for every failure,
// including 62 "Input past end of file" when the restarted pass meets the
// end-of-list marker again (a list without jokes).
Site run_passes(std::string_view command_line, TextScreen& screen, TextFile& files);

}  // namespace gagwire

#endif  // GAGWIRE_APP_RUN_SEQUENCE_H_
