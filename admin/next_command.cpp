/*
 * Forecasts the coming runs and prints a line for each, with the joke's two lines where one is
 * shown. The arguments are checked first, and a bad one leaves by a thrown UsageError before the
 * board's files are touched. Then the list and all forecasts are gathered in one step, and
 * printing works from that result alone; the list's shape goes into the wording of each outcome.
 */
#include "admin/next_command.h"

#include <charconv>
#include <utility>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/forecast/forecast_text.h"
#include "admin/forecast/run_forecast.h"
#include "admin/list/list_reader.h"
#include "admin/list/shown_text.h"
#include "app/board.h"
#include "app/joke_selection.h"

namespace gagwire::admin {
namespace {

enum Option { kCount = 1 };

constexpr OptionDefinition kOptions[] = {
    {kCount, 'n', "count", OptionDefinition::Argument::kRequired},
};

// More runs than this are a typing mistake rather than a plan.
constexpr int kMostRuns = 100000;

int run_count(const ParsedArguments& arguments) {
  // With -n given more than once, the last one counts; with none, a single run is forecast.
  const std::optional<std::string> text = arguments.last(kCount);
  if (!text) return 1;
  int count = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
  // Parsing stops at the first character that does not belong to a number, so "5x" leaves `end`
  // short of the text's end and is refused. A number too large for int comes back as an error, and
  // "-3" parses but falls to the range test.
  if (error != std::errc() || end != text->data() + text->size() || count < 1 ||
      count > kMostRuns) {
    throw UsageError{"invalid number of runs " + quoted_argument(*text) +
                     ": give a whole number from 1 to " + std::to_string(kMostRuns)};
  }
  return count;
}

struct Outlook {
  ListShape list;
  std::vector<RunForecast> runs;
};

// Every access to the board's files: the list for its jokes and line
// numbers, then the runs on a view that keeps their writes in memory.
Outlook look_ahead(FileSystem& files, int runs) {
  ListShape list = read_list(files, kDataFileName, nullptr);
  return {std::move(list), forecast_runs(files, runs)};
}

int run_next(const ParsedArguments& arguments, AdminIo& io) {
  if (!arguments.operands.empty()) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[0])};
  }
  const int runs = run_count(arguments);
  const Outlook outlook = look_ahead(io.files, runs);
  // A failed run does not end the listing: the runs after it are still printed, and one failure
  // among them is enough to set the exit status.
  bool fails = false;
  for (std::size_t i = 0; i < outlook.runs.size(); ++i) {
    const RunForecast& run = outlook.runs[i];
    const std::string counter = counter_change_text(run);
    // An empty counter text means there is nothing to add, so the separator is left out with it.
    io.output << "run " << i + 1 << " " << run_outcome_text(run, outlook.list)
              << (counter.empty() ? "" : "; " + counter) << '\n';
    if (run.outcome == RunForecast::Outcome::kJoke) {
      io.output << "    " << shown_text(run.pair.first_line) << '\n'
                << "    " << shown_text(run.pair.second_line) << '\n';
    }
    fails = fails || run.outcome == RunForecast::Outcome::kFails;
  }
  // The forecast may hold fewer runs than were asked for. Asked for 10 and given 3, this names
  // runs 4-10 in one line instead of repeating the failure.
  if (static_cast<int>(outlook.runs.size()) < runs) {
    io.output
        << "runs " << outlook.runs.size() + 1 << "-" << runs
        << " fail the same way, since a run that cannot read the counter leaves it as it is\n";
  }
  return fails ? kProblems : kAllWell;
}

}  // namespace

const Subcommand kNextCommand = {
    "next",
    "show which joke the next run shows, changing nothing",
    "next [-n N]",
    "Show which joke the next run of gagwire shows, and what it leaves in the\n"
    "counter, by the run's own rules: the start again at joke 1 after the last\n"
    "joke, counters below 1 that select no joke, fractional counters, and every\n"
    "failure a run would report. Nothing is written.\n"
    "\n"
    "  -n, --count=N   show the next N runs, each starting from what the one\n"
    "                  before leaves (default 1)\n"
    "\n"
    "Exit status: 0 when the runs shown succeed, 1 when one of them fails.\n",
    kOptions,
    run_next,
};

}  // namespace gagwire::admin
