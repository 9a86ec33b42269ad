#include "admin/stats_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/user_paths.h"
#include "admin/forecast/run_forecast.h"
#include "admin/list/joke_identity.h"
#include "admin/list/list_reader.h"
#include "admin/list/list_reading.h"
#include "admin/list/same_jokes.h"
#include "admin/list/shown_text.h"
#include "app/board.h"
#include "app/joke_selection.h"
#include "app/shown_name.h"
#include "platform/file_name_case.h"

namespace gagwire::admin {
namespace {

constexpr std::size_t kLongestShown = 3;

// stats tells nothing of where a Ctrl-Z byte ends the list.
constexpr ReadingOptions kNoCtrlZ{.find_ctrl_z = false};

std::string date_in_days(long days) {
  using namespace std::chrono;
  // Rounding down to whole days drops the time of day. system_clock counts in UTC, so the date is
  // the UTC one moved on by `days`.
  const year_month_day date{floor<std::chrono::days>(system_clock::now()) +
                            std::chrono::days(days)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// When the list comes round again, from the joke the next run shows.
void tell_cycle(std::size_t jokes, const RunForecast& next, AdminIo& io) {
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

// What stats tells of a list's jokes, taken as the list is read: its
// longest lines, and how many jokes are the same as one before them, which
// takes a second reading when two jokes' hashes meet (same_jokes.h).
class JokeStats final : public BatchWork {
 public:
  // What the digest of a batch tells of each line.
  static constexpr std::uint8_t kLongest = 1;     // among the longest of its batch
  static constexpr std::uint8_t kMarkerText = 2;  // the first first line that is the marker
  static constexpr std::uint8_t kHashShared = 4;  // its joke's hash more than one joke has

  struct Line {
    std::size_t index;
    std::size_t length;
    std::string shown;
  };

  explicit JokeStats(SharedHashes& hashes) : hashes_(hashes) {}
  // The second reading, which counts the jokes the same as one before.
  JokeStats(SharedHashes& hashes, bool) : hashes_(hashes), same_(SameJokes(hashes)) {}

  void digest(LineBatch& batch) const override {
    batch.hashes.resize(batch.size() / 2);
    batch.flags.assign(batch.size(), 0);
    // What comes from the marker's text on is no joke of the list.
    std::size_t end = batch.size();
    for (std::size_t i = 0; i < batch.size(); i += 2) {
      if (batch.line(i) != kEndOfListMarker) continue;
      batch.flags[i] |= kMarkerText;
      end = i;
      break;
    }
    for (std::size_t k = 0; k < batch.hashes.size(); ++k)
      batch.hashes[k] = joke_hash(batch.line(2 * k), batch.line(2 * k + 1));
    if (same_) {
      for (std::size_t k = 0; k < batch.hashes.size(); ++k)
        if (hashes_.shared(batch.hashes[k])) batch.flags[2 * k] |= kHashShared;
      return;
    }
    std::vector<std::uint8_t> met(batch.hashes.size());
    hashes_.add(batch.hashes, met);
    // The longest lines of the list are among the longest of its batches.
    std::vector<std::size_t> longest;
    for (std::size_t i = 0; i < end; ++i) {
      const std::size_t length = batch.line(i).size();
      if (longest.size() == kLongestShown && length <= batch.line(longest.back()).size()) continue;
      if (longest.size() == kLongestShown) longest.pop_back();
      const auto after = std::find_if(longest.begin(), longest.end(), [&](std::size_t at) {
        return batch.line(at).size() < length;
      });
      longest.insert(after, i);
    }
    for (std::size_t i : longest) batch.flags[i] |= kLongest;
  }

  void take(const LineBatch& batch) override {
    for (std::size_t i = 0; i < batch.size() && !marker_; ++i) {
      const std::uint8_t flags = batch.flags[i];
      if (flags == 0) continue;
      if (flags & kMarkerText) {
        marker_ = true;
        break;
      }
      const std::size_t index = batch.first + i;
      const std::string_view line = batch.line(i);
      if (flags & kLongest) longest(index, line);
      if ((flags & kHashShared) &&
          same_->earlier(index / 2, batch.hashes[i / 2], line, batch.line(i + 1), 0, 0)) {
        ++duplicates_;
      }
    }
  }

  // By length, the longest first, and the first of those alike.
  const std::vector<Line>& longest_lines() const { return longest_; }
  std::size_t duplicates() const { return duplicates_; }

 private:
  void longest(std::size_t index, std::string_view line) {
    if (longest_.size() == kLongestShown && line.size() <= longest_.back().length) return;
    if (longest_.size() == kLongestShown) longest_.pop_back();
    const auto after = std::find_if(longest_.begin(), longest_.end(),
                                    [&](const Line& l) { return l.length < line.size(); });
    longest_.insert(after, {index, line.size(), quoted(line, 60)});
  }

  SharedHashes& hashes_;
  std::optional<SameJokes> same_;
  bool marker_ = false;
  std::vector<Line> longest_;
  std::size_t duplicates_ = 0;
};

int run_stats(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const std::string file = arguments.operands.empty() ? kDataFileName : arguments.operands[0];
  Diagnostics diagnostics(io.errors);
  UserPaths paths(io.files);
  SharedHashes hashes;
  JokeStats stats(hashes);
  // The next run, for the list's cycle, is carried out beside the reading:
  // it reads the board's files and writes none.
  std::optional<RunForecast> next;
  const ListShape list =
      read_list(paths, paths.name_for(file), stats, kNoCtrlZ,
                same_file_name(file, kDataFileName)
                    ? std::function<void()>([&] { next = forecast_runs(io.files, 1).front(); })
                    : nullptr);
  if (!jokes_readable(list, file, diagnostics)) return kProblems;
  std::size_t duplicates = 0;
  if (hashes.any_shared()) {
    JokeStats again(hashes, true);
    read_list(paths, paths.name_for(file), again, kNoCtrlZ);
    duplicates = again.duplicates();
  }
  const std::size_t jokes = list.jokes();
  io.output << shown_name(file) << ": " << count_of(static_cast<int>(jokes), "joke", "jokes")
            << '\n';
  if (next && jokes > 0) tell_cycle(jokes, *next, io);
  for (const JokeStats::Line& line : stats.longest_lines()) {
    io.output << "longest line: " << line.length << " characters, line "
              << list.editor_line(line.index) << " (joke " << line.index / 2 + 1
              << "): " << line.shown << '\n';
  }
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
