#include "admin/run_forecast.h"

#include <cmath>

#include "admin/dry_run_file_system.h"
#include "app/counter_file.h"
#include "app/display_file.h"
#include "app/joke_selection.h"
#include "textio/main_sites.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// The first line of the counter file as the run would read it now: empty
// for an empty file, nothing for one that cannot be opened or read.
std::optional<std::string> counter_text(TextFile& files) {
  std::optional<std::string> line;
  try {
    files.open_input(kCounterFileName, 1, site::kReadCounterOpen);
    line = "";
    line = files.read_line(1, site::kReadCounterLine);
  } catch (const RunError& error) {
    if (error.number != kInputPastEndOfFile) line.reset();
  }
  files.close_all(site::kResetRun);
  return line;
}

// The joke a selection that ended normally holds: floor(counter), since
// the selection's binary32 loop ends only for counters below 2^24.
int selected_joke(float counter) { return counter < 1 ? 0 : static_cast<int>(std::floor(counter)); }

// One normal run's file steps, in the order and with the restart of the
// run sequence; the screen steps change nothing in the files and are left
// out.
void forecast_run(TextFile& files, RunForecast& forecast) {
  forecast.counter = read_counter(files);
  write_counter(files, *forecast.counter + 1);
  float counter = *forecast.counter;
  JokePair pair;
  if (select_joke(files, counter, pair) == Selection::kEndOfList) {
    files.close(1, site::kRestartClose);
    write_counter(files, 1);
    files.close_all(site::kResetRun);
    forecast.restarted = true;
    counter = read_counter(files);
    write_counter(files, counter + 1);
    pair = JokePair();
    if (select_joke(files, counter, pair) == Selection::kEndOfList) {
      raise(kInputPastEndOfFile, site::kSecondMarker);
    }
  }
  forecast.joke = selected_joke(counter);
  forecast.outcome =
      forecast.joke > 0 ? RunForecast::Outcome::kJoke : RunForecast::Outcome::kNoJoke;
  forecast.pair = pair;
  write_display_file(files, pair);
}

}  // namespace

std::vector<RunForecast> forecast_runs(FileSystem& files, int runs) {
  DryRunFileSystem dry_run(files);
  TextFile text(dry_run);
  std::vector<RunForecast> forecasts;
  for (int run = 0; run < runs; ++run) {
    RunForecast& forecast = forecasts.emplace_back();
    forecast.counter_text_before = counter_text(text);
    try {
      forecast_run(text, forecast);
    } catch (const RunError& error) {
      forecast.outcome = RunForecast::Outcome::kFails;
      forecast.failure = error.number;
      forecast.failure_site = error.site;
    }
    // The end of a run closes whatever is still open. Nothing that closes
    // here can fail: writes go to memory.
    try {
      text.close_all(site::kResetRun);
    } catch (const RunError&) {
    }
    forecast.counter_text_after = counter_text(text);
    if (!forecast.counter) break;
  }
  return forecasts;
}

}  // namespace gagwire::admin
