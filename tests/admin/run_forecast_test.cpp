// The forecast behind next is gagwire's own run on a view that keeps its
// writes: what it says a run shows and leaves must be what the run shows
// and leaves, down to whether it writes the display file, and the board
// itself must stay as it was.

#include "admin/forecast/run_forecast.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/board.h"
#include "app/failure_explanation.h"
#include "platform/host_error.h"
#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"

namespace gagwire {
namespace {

using admin::RunForecast;
using testing::MemoryFileSystem;

constexpr char kTwoJokes[] = "one A\r\none B\r\ntwo A\r\ntwo B\r\nJuM BoTaRi\r\n";

TEST(RunForecastTest, LeavesWhatTheRunLeaves) {
  struct Case {
    const char* name;
    const char* counter;  // nullptr: no counter file
    const char* list;
    RunForecast::Outcome outcome;
    int joke;
    bool restarted;
    std::uint16_t failure;
    std::optional<std::string> counter_after;
    const char* first_line;  // of the joke shown
    bool writes_display_file;
  } cases[] = {
      {"the first joke", " 1 \r\n", kTwoJokes, RunForecast::Outcome::kJoke, 1, false, 0, " 2 ",
       "one A", true},
      {"past the last joke", " 3 \r\n", kTwoJokes, RunForecast::Outcome::kJoke, 1, true, 0, " 2 ",
       "one A", true},
      {"below 1", " 0 \r\n", kTwoJokes, RunForecast::Outcome::kNoJoke, 0, false, 0, " 1 ", "",
       true},
      // The restarted pass meets the marker again and fails before the
      // display file: the counter is left at 2, as the restart wrote it.
      {"a list without jokes", " 5 \r\n", "JuM BoTaRi\r\n", RunForecast::Outcome::kFails, 0, true,
       kInputPastEndOfFile, " 2 ", "", false},
      {"a list that ends early", " 3 \r\n", "a\r\nb\r\n", RunForecast::Outcome::kFails, 0, false,
       kInputPastEndOfFile, " 4 ", "", false},
      {"no counter file", nullptr, kTwoJokes, RunForecast::Outcome::kFails, 0, false, kFileNotFound,
       std::nullopt, "", false},
  };
  for (const Case& c : cases) {
    MemoryFileSystem board;
    if (c.counter) board.files["GAGWIRE.CNT"].bytes = c.counter;
    board.files["GAGWIRE.DAT"].bytes = c.list;
    const auto before = board.files;
    // On the board's views, as gagwire-admin makes them.
    Board views(board, [](std::chrono::milliseconds) {});
    const RunForecast run = admin::forecast_runs(views.files(), 1).front();

    EXPECT_EQ(run.outcome, c.outcome) << c.name;
    EXPECT_EQ(run.joke, c.joke) << c.name;
    EXPECT_EQ(run.restarted, c.restarted) << c.name;
    EXPECT_EQ(run.failure ? run.failure->number : 0, c.failure) << c.name;
    EXPECT_EQ(run.counter_text_after, c.counter_after) << c.name;
    EXPECT_EQ(run.pair.first_line, c.first_line) << c.name;
    EXPECT_EQ(run.writes_display_file, c.writes_display_file) << c.name;

    EXPECT_EQ(board.files.size(), before.size()) << c.name;
    for (const auto& [name, entry] : before)
      EXPECT_EQ(board.files[name].bytes, entry.bytes) << c.name << ": " << name;
    EXPECT_EQ(board.calls(MemoryFileSystem::Call::kOpenForWriting), 0) << c.name;
  }
}

// A refusal of the host is told as gagwire's standard-error line tells it:
// the file, the host's own words and the hint, in one printed form.
TEST(RunForecastTest, NextTellsARefusalAsTheRunDoes) {
  struct Case {
    const char* name;
    const char* file;
    const char* says;
  } cases[] = {
      {"counter", "GAGWIRE.CNT", "fails with \"Path/File access error\": "},
      {"list", "GAGWIRE.DAT", "fails with \"Path/File access error\": "},
  };
  for (const Case& c : cases) {
    MemoryFileSystem board;
    board.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
    board.files["GAGWIRE.DAT"].bytes = kTwoJokes;
    board.files[c.file].unreadable = true;
    const testing::AdminResult next = testing::run_admin_on(board, {"next"});
    const std::string said =
        c.says + explanation_text(explain_refusal(c.file, HostCall::kOpenForReading,
                                                  {ErrorCause::kAccessDenied, 0}));
    EXPECT_NE(next.output.find(said), std::string::npos) << c.name << ":\n" << next.output;
    EXPECT_EQ(next.status, 1) << c.name;
  }
}

// Every failure is told in the words of the run's own line on standard
// error, but for a Ctrl-Z byte, which the run takes for the end of the file
// and the forecast sees as what it is.
TEST(RunForecastTest, NextTellsAFailureInTheRunsOwnWords) {
  struct Case {
    const char* name;
    const char* counter;  // nullptr: no counter file
    std::string list;
    const char* own_words;  // nullptr: the run's
  } cases[] = {
      {"no counter", nullptr, kTwoJokes, nullptr},
      {"an empty counter", "", kTwoJokes, nullptr},
      {"a counter too large", "1E+39\r\n", kTwoJokes, nullptr},
      {"a type suffix that does not fit", "3.0%\r\n", kTwoJokes, nullptr},
      {"a list without its marker", " 3 \r\n", "one A\r\none B\r\n", nullptr},
      {"a joke of one line", " 2 \r\n", "one A\r\none B\r\ntwo A\r\n", nullptr},
      {"a list of LF line ends", " 2 \r\n", "one A\none B\ntwo A\ntwo B\nJuM BoTaRi\n", nullptr},
      {"a list without jokes", " 2 \r\n", "JuM BoTaRi\r\n", nullptr},
      {"a line too long", " 1 \r\n", std::string(40000, 'x') + "\r\nB\r\nJuM BoTaRi\r\n", nullptr},
      {"a Ctrl-Z before the marker", " 2 \r\n",
       "one A\r\none B\r\n\x1A"
       "two A\r\n",
       "GAGWIRE.DAT: a Ctrl-Z byte on line 3 ends the list before joke 2 (the board reads "
       "nothing after it)"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem board;
    if (c.counter) board.files["GAGWIRE.CNT"].bytes = c.counter;
    board.files["GAGWIRE.DAT"].bytes = c.list;
    const testing::AdminResult next = testing::run_admin_on(board, {"next"});

    testing::MemoryRun run;
    run.fs.files = board.files;
    run.go("");
    ASSERT_TRUE(run.errors.bytes.starts_with("gagwire: ")) << c.name << ": " << run.errors.bytes;
    const std::string run_words = run.errors.bytes.substr(9, run.errors.bytes.find('\n') - 9);
    const std::string words = c.own_words ? c.own_words : run_words;
    EXPECT_NE(next.output.find("\": " + words), std::string::npos)
        << c.name << ":\n"
        << next.output << "the run: " << run_words;
  }
}

}  // namespace
}  // namespace gagwire
