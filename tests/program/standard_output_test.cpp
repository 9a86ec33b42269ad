// Standard output that takes nothing: a pipe nobody reads, a full device,
// or no descriptor at all. The run goes on as usual and writes its files;
// its screen text and any report are lost without a trace.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::ChildSetup;
using testing::TempDir;

constexpr const char* kJokes = testing::kTwoJokes;

TEST(FaultStandardOutputTest, LostOutputChangesNothingElse) {
  // What a run writes to its files with standard output in a plain file.
  TempDir reference;
  reference.write("GAGWIRE.CNT", " 2 \r\n");
  reference.write("GAGWIRE.DAT", kJokes);
  ASSERT_EQ(testing::run_child(testing::gagwire_setup({}, reference.path())).exit_status, 0);
  const std::string display_file = reference.read("GAGWIRE.PCB");

  struct Output {
    const char* name;
    ChildSetup::Output output;
  } outputs[] = {{"closed pipe", ChildSetup::Output::kClosedPipe},
                 {"/dev/full", ChildSetup::Output::kFull},
                 {"closed", ChildSetup::Output::kClosed}};
  struct Run {
    const char* name;
    const char* option;
    const char* data;  // nullptr: no data file, so the run fails
    int exit_status;
    const char* counter_after;
    bool display_file;
  } runs[] = {
      {"normal run", "", kJokes, 0, " 3 \r\n", true},
      {"no-board run", "/NOBBS", kJokes, 0, " 3 \r\n", false},
      {"reset run", "/R", kJokes, 0, " 1 \r\n", false},
      {"failing run", "", nullptr, 1, " 3 \r\n", false},
  };
  for (const Output& output : outputs) {
    for (const Run& run : runs) {
      const std::string label = std::string(run.name) + ", standard output " + output.name;
      TempDir dir;
      dir.write("GAGWIRE.CNT", " 2 \r\n");
      if (run.data) dir.write("GAGWIRE.DAT", run.data);
      ChildSetup setup = testing::gagwire_setup({run.option}, dir.path());
      setup.output = output.output;
      ChildResult result = testing::run_child(setup);
      EXPECT_EQ(result.signal, 0) << label;
      EXPECT_EQ(result.exit_status, run.exit_status) << label;
      // A file opened while descriptor 1 was free would have taken the
      // screen text: each file holds exactly its own bytes.
      EXPECT_EQ(dir.read("GAGWIRE.CNT"), run.counter_after) << label;
      if (run.display_file) {
        EXPECT_EQ(dir.read("GAGWIRE.PCB"), display_file) << label;
      } else {
        EXPECT_FALSE(dir.exists("GAGWIRE.PCB")) << label;
      }
    }
  }
}

}  // namespace
}  // namespace gagwire
