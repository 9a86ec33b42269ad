// The run marks on the host's own files, through the built program, on a
// local disk, where no machine's view of the board can lag.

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

// On a local disk every run sees what the last one left: the marks that
// anyone who may write the board can set on its files change nothing
// there, however old the counter's or however high the lock file's, and
// none is written. (The runs that number them are tested in memory and on
// a GlusterFS volume.)
TEST(SeveralMachinesTest, OnALocalDiskNoMarkIsHeededOrWritten) {
  TempDir dir;
  dir.write("GAGWIRE.DAT", testing::kTwoJokes);
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.LCK", "");
  if (!set_mark(dir, "GAGWIRE.LCK", "1000"))
    GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
  ASSERT_TRUE(set_mark(dir, "GAGWIRE.CNT", "1"));
  const struct {
    testing::ChildSetup setup;
    const char* counter;
  } steps[] = {
      {testing::gagwire_setup({}, dir.path()), " 2 \r\n"},
      {testing::gagwire_setup({"/NOBBS"}, dir.path()), " 3 \r\n"},
      {testing::gagwire_setup({"/R"}, dir.path()), " 1 \r\n"},
      {testing::gagwire_admin_setup({"shuffle"}, dir.path()), " 1 \r\n"},
  };
  for (const auto& step : steps) {
    const testing::ChildResult result = testing::run_child(step.setup);
    EXPECT_EQ(result.exit_status, 0) << step.counter << result.output;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), step.counter);
    EXPECT_EQ(mark_of(dir, "GAGWIRE.CNT"), "none");
    EXPECT_EQ(mark_of(dir, "GAGWIRE.LCK"), "1000");
  }
}

}  // namespace
}  // namespace gagwire
