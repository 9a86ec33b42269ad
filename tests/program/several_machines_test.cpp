// The run marks on the host's own files, through the built program: each
// run numbers the counter and the lock file, and a counter numbered below
// the lock file (an older view that never catches up, as a copy of the
// board made with its attributes brings back) ends the run with a clear
// line once the wait is over, the files as they were, until the sysop
// mends it.

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::TempDir;

constexpr char kMark[] = "user.gagwire.run";

std::string mark_of(const TempDir& dir, const char* name) {
  char text[32];
  const ssize_t length = ::getxattr(dir.file(name).c_str(), kMark, text, sizeof text);
  return length < 0 ? "none" : std::string(text, static_cast<std::size_t>(length));
}

bool set_mark(const TempDir& dir, const char* name, const std::string& number) {
  return ::setxattr(dir.file(name).c_str(), kMark, number.data(), number.size(), 0) == 0;
}

// Both programs number every counter they write, one past the lock file's,
// and the lock file after it.
TEST(SeveralMachinesTest, EveryCounterWrittenIsNumberedAndTheLockFileAfterIt) {
  TempDir dir;
  dir.write("GAGWIRE.DAT", testing::kTwoJokes);
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  if (!set_mark(dir, "GAGWIRE.CNT", "4"))
    GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
  const struct {
    testing::ChildSetup setup;
    const char* mark;
  } steps[] = {
      {testing::gagwire_setup({}, dir.path()), "5"},
      {testing::gagwire_setup({"/R"}, dir.path()), "6"},
      {testing::gagwire_admin_setup({"shuffle"}, dir.path()), "7"},
  };
  for (const auto& step : steps) {
    ASSERT_EQ(testing::run_child(step.setup).exit_status, 0) << step.mark;
    EXPECT_EQ(mark_of(dir, "GAGWIRE.CNT"), step.mark) << step.mark;
    EXPECT_EQ(mark_of(dir, "GAGWIRE.LCK"), step.mark) << step.mark;
  }
}

TEST(SeveralMachinesSlowTest, ACounterOlderThanTheLastRunsEndsTheRunWithAClearLine) {
  TempDir dir;
  dir.write("GAGWIRE.DAT", testing::kTwoJokes);
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  if (!set_mark(dir, "GAGWIRE.CNT", "0"))
    GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);

  ASSERT_EQ(testing::run_child(testing::gagwire_setup({}, dir.path())).exit_status, 0);
  EXPECT_EQ(mark_of(dir, "GAGWIRE.CNT"), "1");
  EXPECT_EQ(mark_of(dir, "GAGWIRE.LCK"), "1");
  ASSERT_EQ(testing::run_child(testing::gagwire_setup({}, dir.path())).exit_status, 0);
  EXPECT_EQ(mark_of(dir, "GAGWIRE.CNT"), "2");
  EXPECT_EQ(mark_of(dir, "GAGWIRE.LCK"), "2");
  const std::string display = dir.read("GAGWIRE.PCB");

  ASSERT_TRUE(set_mark(dir, "GAGWIRE.CNT", "1"));
  testing::ChildSetup run = testing::gagwire_setup({}, dir.path());
  run.capture_errors = true;
  const testing::ChildResult older = testing::run_child(run);
  EXPECT_EQ(older.exit_status, 1);
  EXPECT_EQ(older.errors,
            "gagwire: GAGWIRE.CNT: Stale file handle (another machine replaced it, and this one "
            "still sees the old file)\n");
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n");
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), display);
  EXPECT_EQ(mark_of(dir, "GAGWIRE.LCK"), "2");

  // Set anew, the counter is numbered past the lock file.
  ASSERT_EQ(testing::run_child(testing::gagwire_setup({"/R"}, dir.path())).exit_status, 0);
  EXPECT_EQ(mark_of(dir, "GAGWIRE.CNT"), "3");
  EXPECT_EQ(testing::run_child(testing::gagwire_setup({}, dir.path())).exit_status, 0);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n");
}

}  // namespace
}  // namespace gagwire
