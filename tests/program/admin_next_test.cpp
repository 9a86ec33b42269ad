// gagwire-admin next against the real thing: for each board, what next
// says the coming runs do must be what the built gagwire then does, in
// GAGWIRE.PCB, in GAGWIRE.CNT and in its failure report; and next itself
// must leave every file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::TempDir;

// What next says of one run.
struct Told {
  std::string header;
  std::vector<std::string> joke;             // its two lines, when it shows one
  std::optional<std::string> failure;        // the quoted message of "fails with"
  std::optional<std::string> counter_after;  // nothing when it stays as it is
};

// Walks the output line by line: a line starting with "run " opens an entry, and lines indented by
// four blanks are added as joke lines to the newest entry. Other lines, and indented ones before
// the first run, are dropped, so an output with no run line gives an empty vector, which
// expect_next_agrees refuses.
std::vector<Told> parse_next(const std::string& output) {
  std::vector<Told> runs;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("    ", 0) == 0 && !runs.empty()) {
      // Only the indent goes. Blanks of the joke itself stay, so "      Second two  " is kept as "
      // Second two  ".
      runs.back().joke.push_back(line.substr(4));
      continue;
    }
    if (line.rfind("run ", 0) != 0) continue;
    Told& run = runs.emplace_back();
    run.header = line;
    const std::size_t fails = line.find(" fails with \"");
    if (fails != std::string::npos) {
      // The text searched for is 13 characters long, its opening quote included, so the message
      // starts right after it and ends before the next quote.
      const std::size_t start = fails + 13;
      run.failure = line.substr(start, line.find('"', start) - start);
    }
    // "counter 4, then 2" gives "2": the 7 characters of ", then " are skipped and the rest of the
    // line is taken. The search goes from the end because the new counter comes last.
    const std::size_t then = line.rfind(", then ");
    if (then != std::string::npos) run.counter_after = line.substr(then + 7);
  }
  return runs;
}

// The files of a directory and their bytes.
std::map<std::string, std::string> snapshot(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.read(name);
  }
  return files;
}

// Drops blanks at both ends but no other white space; a line of blanks alone gives an empty
// string.
std::string trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// The joke lines of a display file, as the board shows them (lines 8, 9).
std::pair<std::string, std::string> display_joke(const std::string& pcb) {
  // Lines are split at CR LF, and bytes after the last CR LF do not count as a line.
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = pcb.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(pcb.substr(at, end - at));
  }
  // Index 8 is read below, so nine lines are needed. With fewer, the placeholder takes the first
  // joke line's place and shows up in the failed comparison.
  if (lines.size() < 9) return {"<no display file>", ""};
  // Cuts a fixed number of characters off each end. A line too short for that comes back whole, so
  // the length given to substr cannot wrap below zero and the odd line is seen in the test's
  // message.
  auto strip = [](const std::string& line, std::size_t front, std::size_t back) {
    return line.size() >= front + back ? line.substr(front, line.size() - front - back) : line;
  };
  return {strip(lines[7], 4, 8), strip(lines[8], 4, 4)};
}

// The first column holds the minus sign or a blank, and a blank follows the number: "2" becomes "
// 2 \r\n" and "-1" becomes "-1 \r\n".
std::string counter_bytes(const std::string& text) {
  return (text[0] == '-' ? "" : " ") + text + " \r\n";
}

// Runs next -n `runs`, then gagwire that many times, and compares.
void expect_next_agrees(const std::string& name, const std::optional<std::string>& counter,
                        const std::optional<std::string>& list, int runs = 1) {
  TempDir dir;
  // An absent value leaves the file out altogether, while an empty string makes a file of no
  // bytes; the two are separate cases.
  if (counter) dir.write("GAGWIRE.CNT", *counter);
  if (list) dir.write("GAGWIRE.DAT", *list);
  // Both snapshots are taken before gagwire first runs, so a difference between them comes from
  // next alone.
  const auto before = snapshot(dir);
  const ChildResult told_result = testing::run_child(
      testing::gagwire_admin_setup({"next", "-n", std::to_string(runs)}, dir.path()));
  ASSERT_EQ(snapshot(dir), before) << name << ": next changed the files";
  EXPECT_EQ(told_result.errors, "") << name;
  const std::vector<Told> told = parse_next(testing::lf_text(told_result.output));
  ASSERT_FALSE(told.empty()) << name << ":\n" << told_result.output;

  bool any_fails = false;
  // The runs share one directory: the counter each leaves behind is what the following one starts
  // from, just as the forecast has to reckon it.
  for (int run = 0; run < runs; ++run) {
    // A forecast that stopped at a counter that cannot be read stands for
    // all the runs after it.
    const Told& expected = told[std::min<std::size_t>(run, told.size() - 1)];
    const std::string context = name + ", run " + std::to_string(run + 1) + ": " + expected.header;
    // Putting the old display file back before each run keeps a joke written by the run before
    // from passing as this one's.
    dir.write("GAGWIRE.PCB", testing::kOldDisplayFile);
    const std::string counter_before = dir.read("GAGWIRE.CNT");
    const ChildResult ran = testing::run_child(testing::gagwire_setup({}, dir.path()));
    if (expected.failure) {
      any_fails = true;
      EXPECT_EQ(ran.exit_status, 1) << context;
      // The CR LF in front makes sure that the message starts a line of the report.
      EXPECT_NE(ran.output.find("\r\n" + *expected.failure + " in module GAGWIRE"),
                std::string::npos)
          << context << "\ngagwire said:\n"
          << ran.output;
    } else {
      EXPECT_EQ(ran.exit_status, 0) << context << "\n" << ran.output;
      // A run without a joke writes empty joke lines, as next shows none.
      const std::vector<std::string> joke =
          expected.joke.empty() ? std::vector<std::string>{"", ""} : expected.joke;
      ASSERT_EQ(joke.size(), 2u) << context;
      const auto [first, second] = display_joke(dir.read("GAGWIRE.PCB"));
      // Only the first line is trimmed for the comparison; the second must keep its blanks exactly
      // as next shows them.
      EXPECT_EQ(first, trimmed(joke[0])) << context;
      EXPECT_EQ(second, joke[1]) << context;
      EXPECT_EQ(expected.header.find(" shows no joke") != std::string::npos, expected.joke.empty())
          << context;
    }
    // This stands outside both branches, so a failing run has its counter checked too: either the
    // new value or the very bytes from before.
    if (expected.counter_after) {
      EXPECT_EQ(dir.read("GAGWIRE.CNT"), counter_bytes(*expected.counter_after)) << context;
    } else {
      EXPECT_EQ(dir.read("GAGWIRE.CNT"), counter_before) << context;
    }
  }
  // One failing run among those forecast is enough for next to end with status 1.
  EXPECT_EQ(told_result.exit_status, any_fails ? 1 : 0) << name;
}

// The second joke has blanks at both ends of both lines, which is what puts the trimming to the
// test.
const std::string kThreeJokes = testing::kThreeJokesWithBlanks;

TEST(NextEndToEndTest, AgreesWithTheRunThatFollows) {
  struct Case {
    const char* name;
    std::optional<std::string> counter;
    std::optional<std::string> list;
  } cases[] = {
      {"the first joke", " 1 \r\n", kThreeJokes},
      {"the last joke", "3", kThreeJokes},
      {"one past the last joke starts again", " 4 \r\n", kThreeJokes},
      {"far past the last joke", "70", kThreeJokes},
      {"counter 0", " 0 \r\n", kThreeJokes},
      {"a negative counter", "-2", kThreeJokes},
      {"a fraction", "2.5", kThreeJokes},
      {"a fraction below 1", ".5", kThreeJokes},
      {"text that reads as 0", "abc\r\n", kThreeJokes},
      {"a counter text written by echo", "2\n", kThreeJokes},
      {"a counter too large", "1E+39", kThreeJokes},
      {"a type mismatch", "3.0%", kThreeJokes},
      {"an empty counter file", "", kThreeJokes},
      {"no counter file", std::nullopt, kThreeJokes},
      {"no joke list", " 1 \r\n", std::nullopt},
      {"an empty list", " 1 \r\n", "JuM BoTaRi\r\n"},
      {"past the end of a list without a marker", " 3 \r\n", "Q1\r\nA1\r\nQ2\r\nA2\r\n"},
      {"within a list without a marker", " 2 \r\n", "Q1\r\nA1\r\nQ2\r\nA2\r\n"},
      {"a list with LF line ends", " 1 \r\n", "Q1\nA1\nJuM BoTaRi\n"},
      {"a Ctrl-Z in the list", " 2 \r\n", "Q1\r\nA1\r\n\x1AQ2\r\nA2\r\nJuM BoTaRi\r\n"},
      {"a huge counter", "16777216", kThreeJokes},
  };
  // Each case gets a new directory and a single run, so no case sees the files of another.
  for (const Case& c : cases) expect_next_agrees(c.name, c.counter, c.list);
}

TEST(NextEndToEndTest, SeveralRunsAgreeWithSeveralRuns) {
  // With three jokes, counter 2 leads through jokes 2 and 3, then back to joke 1 and on to 2 and
  // 3, so five runs pass the restart once.
  expect_next_agrees("around the end of the list", " 2 \r\n", kThreeJokes, 5);
  expect_next_agrees("up from below 1", "-1.5", kThreeJokes, 4);
  // Three runs are asked for although the counter stops the forecast; gagwire must then fail the
  // same way each time.
  expect_next_agrees("a counter that cannot be read", "1E+39", kThreeJokes, 3);
  expect_next_agrees("climbing past a list without a marker", "1", "Q1\r\nA1\r\n", 3);
}

TEST(NextEndToEndTest, TellsTheJokeInWords) {
  TempDir dir;
  dir.write("GAGWIRE.CNT", " 4 \r\n");
  dir.write("GAGWIRE.DAT", kThreeJokes);
  const ChildResult result =
      testing::run_child(testing::gagwire_admin_setup({"next", "--count=2"}, dir.path()));
  EXPECT_EQ(result.exit_status, 0);
  // The wording is compared whole. Counter 4 is past the three jokes, so joke 1 is shown and the
  // counter becomes 2, not 5. Of the six blanks before "Second two", four are the indent and two
  // belong to the joke.
  EXPECT_EQ(testing::lf_text(result.output),
            "run 1 shows joke 1 of 3 (lines 1-2), starting the list again: the counter is past "
            "the last joke; counter 4, then 2\n"
            "    First one\n"
            "    Punch one\n"
            "run 2 shows joke 2 of 3 (lines 3-4); counter 2, then 3\n"
            "      Second two  \n"
            "      Punch two  \n");

  // 0 is just below the smallest number accepted. Status 2 marks a wrong command line, apart from
  // the 1 of a forecast failure.
  const ChildResult wrong =
      testing::run_child(testing::gagwire_admin_setup({"next", "-n", "0"}, dir.path()));
  EXPECT_EQ(wrong.exit_status, 2);
  EXPECT_EQ(testing::lf_text(wrong.errors),
            "gagwire-admin: invalid number of runs '0': give a whole number from 1 to 100000\n"
            "Try 'gagwire-admin next --help' for more information.\n");
}

}  // namespace
}  // namespace gagwire
