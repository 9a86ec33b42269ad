#include "admin/stats_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>

#include "admin/common/admin_status.h"
#include "admin/forecast/run_forecast.h"
#include "admin/list/joke_identity.h"
#include "admin/list/list_reading.h"
#include "admin/list/same_jokes.h"
#include "admin/list/shown_text.h"
#include "app/board.h"
#include "app/shown_name.h"
#include "platform/file_name_case.h"

namespace gagwire::admin {
namespace {

constexpr std::size_t kLongestShown = 3;

std::string date_in_days(long days) {
  using namespace std::chrono;
  const year_month_day date{floor<std::chrono::days>(system_clock::now()) +
                            std::chrono::days(days)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// When the list comes round again, from the joke the next run shows.
void tell_cycle(std::size_t jokes, AdminIo& io) {
  const RunForecast next = forecast_runs(io.files, 1).front();
  if (next.outcome != RunForecast::Outcome::kJoke) {
    io.output << "next run: shows no joke (see gagwire-admin check)\n";
    return;
  }
  // The run that shows the last joke is followed by the one that starts
  // again at joke 1.
  const long runs = static_cast<long>(jokes) - next.joke + 1;
  io.output << "next run: joke " << next.joke << "; the list comes round to joke 1 again in "
            << count_of(static_cast<int>(runs), "run", "runs") << ", on " << date_in_days(runs)
            << " at one run a day\n";
}

int run_stats(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const std::string file = arguments.operands.empty() ? kDataFileName : arguments.operands[0];
  Diagnostics diagnostics(io.errors);
  const std::optional<ListScan> list = read_jokes(file, io, diagnostics);
  if (!list) return kProblems;
  const std::size_t jokes = list->jokes();
  io.output << shown_name(file) << ": " << count_of(static_cast<int>(jokes), "joke", "jokes")
            << '\n';
  if (same_file_name(file, kDataFileName) && jokes > 0) tell_cycle(jokes, io);

  std::vector<std::size_t> order(2 * jokes);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::size_t shown = std::min(kLongestShown, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                    [&](std::size_t a, std::size_t b) {
                      return list->lines[a].size() > list->lines[b].size() ||
                             (list->lines[a].size() == list->lines[b].size() && a < b);
                    });
  for (std::size_t k = 0; k < shown; ++k) {
    const std::size_t i = order[k];
    io.output << "longest line: " << list->lines[i].size() << " characters, line "
              << list->editor_line(i) << " (joke " << i / 2 + 1
              << "): " << quoted(list->lines[i], 60) << '\n';
  }

  std::deque<std::uint64_t> hashes;
  for (std::size_t joke = 0; joke < jokes; ++joke)
    hashes.push_back(joke_hash(list->lines[2 * joke], list->lines[2 * joke + 1]));
  const std::size_t duplicates = same_jokes(hashes, jokes, list->lines).size();
  io.output << "duplicates: "
            << (duplicates == 0 ? std::string("none")
                                : count_of(static_cast<int>(duplicates), "joke", "jokes") +
                                      " the same as one before them (see gagwire-admin check)")
            << '\n';
  return kAllWell;
}

}  // namespace

const Subcommand kStatsCommand = {
    "stats",
    "tell the list's size, cycle, longest lines and duplicates",
    "stats [FILE]",
    "Tell how many jokes the joke list FILE (default GAGWIRE.DAT) holds, its\n"
    "three longest lines, and how many of its jokes are the same as one before\n"
    "them, letter case and blanks aside. For GAGWIRE.DAT, also which joke the\n"
    "next run shows, and how many runs it takes until the list comes round to\n"
    "joke 1 again, with the date that is at one run a day.\n"
    "\n"
    "Exit status: 0 when the list was read, 1 when it could not be.\n",
    {},
    run_stats,
};

}  // namespace gagwire::admin
