// The built program killed at each of its system calls in turn: whatever
// moment the process dies, each file is whole, the old one or one the run
// wrote, the counter reads as a value the run had reached, and the next run
// succeeds from there and leaves no temporary file behind.

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/sample_board.h"
#include "tests/support/strace_run.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::gagwire_setup;
using testing::TempDir;

constexpr const char* kJokes = testing::kThreeJokes;
// A second line behind the counter would show a new counter written over
// the start of the old file.
constexpr char kTail[] = "a longer old second line\r\n";
const std::string& kOldDisplay = testing::kOldDisplayFile;

void fill(const TempDir& dir, const std::string& counter) {
  dir.write("GAGWIRE.CNT", counter + "\r\n" + kTail);
  dir.write("GAGWIRE.DAT", kJokes);
  dir.write("GAGWIRE.PCB", kOldDisplay);
}

std::string first_line(const std::string& bytes) { return bytes.substr(0, bytes.find('\r')); }

// What a run without faults makes of a directory whose counter reads as
// `counter`: the counter file and display file it leaves.
struct Outcome {
  std::string counter;
  std::string display;
};

Outcome clean_run_from(const std::string& counter) {
  TempDir dir;
  fill(dir, counter);
  ChildResult result = testing::run_child(gagwire_setup({}, dir.path()));
  EXPECT_EQ(result.exit_status, 0) << "from " << counter;
  return {dir.read("GAGWIRE.CNT"), dir.read("GAGWIRE.PCB")};
}

struct Scenario {
  const char* name;
  std::string counter;
  // Every counter a killed run may leave: the old one, and each one the
  // run writes on its way.
  std::vector<std::string> reachable;
};

bool to_standard_output(const testing::TracedCall& call) {
  return call.name == "write" && call.arguments.starts_with("1,");
}

void kill_at_every_call(const Scenario& scenario) {
  TempDir reference;
  fill(reference, scenario.counter);
  const std::vector<testing::TracedCall> calls =
      testing::traced_system_calls(gagwire_setup({}, reference.path()));
  ASSERT_FALSE(calls.empty());

  std::map<std::string, Outcome> next_runs;
  for (const std::string& counter : scenario.reachable)
    next_runs[counter] = clean_run_from(counter);
  // The whole files a killed run may leave: the old ones, or ones it wrote.
  std::set<std::string> whole_counters = {scenario.counter + "\r\n" + kTail};
  for (const std::string& counter : scenario.reachable) whole_counters.insert(counter + "\r\n");
  const std::set<std::string> whole_displays = {kOldDisplay,
                                                clean_run_from(scenario.counter).display};

  std::map<std::string, int> seen;
  int kill_points = 0;
  for (std::size_t point = 0; point < calls.size(); ++point) {
    const std::string& call = calls[point].name;
    const int nth = ++seen[call];
    // Inside a stretch of screen text written to standard output no file
    // changes, so killing at its first and its last write stands for all.
    if (point > 0 && point + 1 < calls.size() && to_standard_output(calls[point - 1]) &&
        to_standard_output(calls[point]) && to_standard_output(calls[point + 1]))
      continue;
    ++kill_points;
    const std::string label = std::string(scenario.name) + ", killed at call " +
                              std::to_string(point + 1) + " (" + call + " #" + std::to_string(nth) +
                              ")";
    TempDir dir;
    fill(dir, scenario.counter);
    // The signal comes as the call is entered, so the call itself never runs.
    ChildResult killed =
        testing::run_traced({"-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(nth)},
                            gagwire_setup({}, dir.path()));
    ASSERT_EQ(killed.signal, SIGKILL) << label << ": the kill did not land";

    ASSERT_TRUE(dir.exists("GAGWIRE.CNT")) << label;
    const std::string counter_file = dir.read("GAGWIRE.CNT");
    EXPECT_TRUE(whole_counters.count(counter_file))
        << label << ": the counter file holds " << counter_file;
    EXPECT_TRUE(whole_displays.count(dir.read("GAGWIRE.PCB")))
        << label << ": the display file is neither the old one nor the new one";
    const std::string counter = first_line(counter_file);
    ASSERT_TRUE(next_runs.count(counter)) << label << ": the counter reads " << counter;

    ChildResult next = testing::run_child(gagwire_setup({}, dir.path()));
    EXPECT_EQ(next.exit_status, 0) << label;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), next_runs[counter].counter) << label;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), next_runs[counter].display) << label;
    EXPECT_FALSE(dir.exists("GAGWIRE.CNT.TMP")) << label;
    EXPECT_FALSE(dir.exists("GAGWIRE.PCB.TMP")) << label;
  }
  std::cout << scenario.name << ": " << kill_points << " kill points of " << calls.size()
            << " system calls\n";
  ::testing::Test::RecordProperty(std::string(scenario.name) + " kill points", kill_points);
}

class FaultCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::strace_path().empty()) GTEST_SKIP() << "strace is not installed";
  }
};

TEST_F(FaultCrashTest, KilledInANormalRun) {
  kill_at_every_call({"normal run", " 2 ", {" 2 ", " 3 "}});
}

TEST_F(FaultCrashTest, KilledInARunThatRestartsAtPairOne) {
  // Past the end of the list: the run writes 5, then 1 for the restart,
  // then 2 in the second pass.
  kill_at_every_call({"restart", " 4 ", {" 4 ", " 5 ", " 1 ", " 2 "}});
}

}  // namespace
}  // namespace gagwire
