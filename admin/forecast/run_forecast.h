#ifndef GAGWIRE_ADMIN_FORECAST_RUN_FORECAST_H_
#define GAGWIRE_ADMIN_FORECAST_RUN_FORECAST_H_

#include <optional>
#include <string>
#include <vector>

#include "app/joke_pair.h"
#include "platform/file_system.h"
#include "textio/run_error.h"

namespace gagwire::admin {

// What one normal run of gagwire will do with the board's files.
struct RunForecast {
  enum class Outcome {
    kJoke,    // shows joke `joke`
    kNoJoke,  // the counter is below 1: both joke boxes stay empty
    kFails,   // ends with the failure report for `failure`
  };

  Outcome outcome = Outcome::kNoJoke;
  // The counter as the run reads it; nothing when reading it fails.
  std::optional<float> counter;
  // The counter ran past the list, and the run started again at joke 1.
  bool restarted = false;
  int joke = 0;
  JokePair pair;
  // The failure the run reports, when it fails.
  std::optional<RunError> failure;
  // The first line of the counter file before and after the run, without
  // its line end: empty for an empty file, nothing for one that is not
  // there or cannot be read.
  std::optional<std::string> counter_text_before;
  std::optional<std::string> counter_text_after;
  // The run writes the display file.
  bool writes_display_file = false;
};

// The next `runs` normal runs in the current directory of `files`, each
// starting from what the one before leaves. Each is gagwire's own run, its
// end included, on a view that keeps every write in memory and a screen
// that nobody sees, so they agree with what gagwire will do and nothing on
// disk changes. A run that fails in reading the counter changes nothing,
// so every later one would fail the same way: the forecast stops there.
std::vector<RunForecast> forecast_runs(FileSystem& files, int runs);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_FORECAST_RUN_FORECAST_H_
