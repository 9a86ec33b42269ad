#include "admin/forecast/run_forecast.h"

#include <cmath>

#include "admin/forecast/dry_run_file_system.h"
#include "app/board.h"
#include "app/counter_file.h"
#include "app/display_file.h"
#include "app/run_end.h"
#include "app/run_file.h"
#include "app/run_sequence.h"
#include "platform/console.h"
#include "platform/standard_output.h"
#include "screen/screen.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// Where the forecast's runs write what a person would see: nowhere.
class Discarded final : public StandardOutput {
 public:
  void write(std::string_view) override {}
  void flush() override {}
};

class NoKeyboard final : public Keyboard {
 public:
  void wait_for_key() override {}
};

// The first line of the counter file as the run would read it now: empty
// for an empty file, nothing for one that cannot be opened or read. Read
// on a site of no step, since no run reports it.
std::optional<std::string> counter_text(TextFile& files) {
  constexpr Site kLook{Module::kGagwire, 0};
  std::optional<std::string> line;
  try {
    files.open_input(kCounterFileName, kRunFile, kLook);
    line = "";
    line = files.read_line(kRunFile, kLook);
  } catch (const RunError& error) {
    if (error.number != kInputPastEndOfFile) line.reset();
  }
  files.close_all(kLook);
  return line;
}

// The joke a selection that ended normally holds: floor(counter), since
// the selection's binary32 loop ends only for counters below 2^24.
int selected_joke(float counter) { return counter < 1 ? 0 : static_cast<int>(std::floor(counter)); }

// One normal run, from its lock to its end, on `view`. Its failure is the
// one its passes raise: the end's closing cannot fail, since every write
// goes to memory.
void forecast_run(DryRunFileSystem& view, TextFile& files, RunForecast& forecast) {
  Screen unseen;
  Discarded output;
  Discarded errors;
  NoKeyboard keyboard;
  NoDisplay display;
  RunHost host{view, output, errors, keyboard, display, false};
  RunRecord record;
  run_to_end(
      [&] {
        try {
          return run_passes("", unseen, files, record);
        } catch (const RunError& error) {
          forecast.failure = error;
          throw;
        }
      },
      files, host);

  forecast.counter = record.counter;
  forecast.restarted = record.restarted;
  if (forecast.failure) {
    forecast.outcome = RunForecast::Outcome::kFails;
    return;
  }
  forecast.joke = selected_joke(record.values.counter);
  forecast.outcome =
      forecast.joke > 0 ? RunForecast::Outcome::kJoke : RunForecast::Outcome::kNoJoke;
  forecast.pair = record.values.pair;
}

}  // namespace

std::vector<RunForecast> forecast_runs(FileSystem& files, int runs) {
  DryRunFileSystem view(files);
  TextFile text(view);
  std::vector<RunForecast> forecasts;
  for (int run = 0; run < runs; ++run) {
    RunForecast& forecast = forecasts.emplace_back();
    const int display_writes = view.openings_for_writing(kDisplayFileName);
    forecast.counter_text_before = counter_text(text);
    forecast_run(view, text, forecast);
    forecast.counter_text_after = counter_text(text);
    forecast.writes_display_file = view.openings_for_writing(kDisplayFileName) > display_writes;
    if (!forecast.counter) break;
  }
  return forecasts;
}

}  // namespace gagwire::admin
