#ifndef GAGWIRE_APP_RUN_END_H_
#define GAGWIRE_APP_RUN_END_H_

#include <functional>

#include "app/exit_status.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/standard_output.h"
#include "screen/display.h"
#include "textio/run_error.h"
#include "textio/text_file.h"

namespace gagwire {

// What the end of a run writes to and reads from besides its files.
struct RunHost {
  // Where the run lock is taken.
  FileSystem& file_system;
  StandardOutput& output;
  // Where each failure is told once more, naming its file and cause.
  StandardOutput& errors;
  Keyboard& keyboard;
  Display& display;
  // Whether a failure ends with the prompt for a key (RunConsole decides).
  bool prompts_after_failure;
  // Whether the lines that tell each failure come before the prompt, where
  // the console may close once the key is pressed, rather than after the
  // screen is given back.
  bool explains_before_prompt = false;
  // Whether `errors` is the console, where a person sees the line that the
  // run waits for another node's run.
  bool errors_on_console = false;
};

// What a run says on standard error while it waits for the lock that
// another node's run holds, where a person watches.
inline constexpr char kLockWaitLine[] =
    "gagwire: another run holds GAGWIRE.LCK; waiting up to 10 seconds\n";

// Takes the run lock, runs `passes`, which returns the site of the step
// that ended the run normally, then the end sequence: every open file
// closed (a failure there is reported too and the closing goes on with the
// files left), the lock let go, the end prompt after a failure where the
// host asks for it, the display given back, and a line on `errors` for each
// failure reported, after all this or, where the host asks for it, just
// before the prompt. A RunError from `passes` is caught
// here, once, and written as the failure report. Returns the exit status.
ExitStatus run_to_end(const std::function<Site()>& passes, TextFile& files, RunHost& host);

}  // namespace gagwire

#endif  // GAGWIRE_APP_RUN_END_H_
