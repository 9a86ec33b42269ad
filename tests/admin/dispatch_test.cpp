// Which of the companion's commands take the board's lock: every one that
// writes the board's files, and one that only reads them where the board
// has a lock file, which the first run made. A run holding the lock keeps
// each of them away from the files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/sample_board.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

constexpr char kHeld[] =
    "gagwire-admin: GAGWIRE.LCK: another run has held the board for 10 seconds (try again later)\n";

TEST(DispatchTest, ACommandTakesTheLockWhereItWritesOrTheBoardHasALockFile) {
  const struct {
    std::vector<std::string> args;
    bool lock_file;
    bool locks;
  } cases[] = {
      {{"check"}, false, false},  {{"check"}, true, true},         {{"stats"}, false, false},
      {{"stats"}, true, true},    {{"find", "modem"}, true, true}, {{"next"}, true, true},
      {{"shuffle"}, false, true}, {{"shuffle"}, true, true},
  };
  for (const auto& c : cases) {
    const std::string label = c.args[0] + (c.lock_file ? " with a lock file" : " without one");
    MemoryFileSystem fs;
    fs.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
    fs.files["GAGWIRE.DAT"].bytes = testing::kTwoJokes;
    if (c.lock_file) fs.files["GAGWIRE.LCK"].bytes = "";
    fs.lock_outcome = LockState::kBusy;
    const testing::AdminResult result = testing::run_admin_on(fs, c.args);
    EXPECT_EQ(fs.calls(MemoryFileSystem::Call::kLock), c.locks ? 1 : 0) << label;
    if (c.locks) {
      EXPECT_EQ(result.status, 1) << label;
      EXPECT_EQ(result.errors, kHeld) << label;
      EXPECT_EQ(result.output, "") << label;
      EXPECT_EQ(fs.files["GAGWIRE.DAT"].bytes, testing::kTwoJokes) << label;
    } else {
      EXPECT_EQ(result.errors.find(kHeld), std::string::npos) << label;
    }
  }
}

// The wait for a board held by another run is told on standard error
// before the wait, where it is the console, and never where it goes to a
// log or a mail.
TEST(DispatchTest, TheWaitForTheLockIsToldOnTheConsoleOnly) {
  constexpr char kWaiting[] =
      "gagwire-admin: another run holds GAGWIRE.LCK; waiting up to 10 seconds\n";
  const struct {
    LockState lock;
    bool errors_on_console;
    std::string errors;
  } cases[] = {
      {LockState::kBusy, true, kWaiting + std::string(kHeld)},
      {LockState::kBusy, false, kHeld},
      {LockState::kHeld, true, ""},
  };
  for (const auto& c : cases) {
    MemoryFileSystem fs;
    fs.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
    fs.files["GAGWIRE.DAT"].bytes = testing::kTwoJokes;
    fs.lock_outcome = c.lock;
    const testing::AdminResult result =
        testing::run_admin_on(fs, {"shuffle"}, "", false, c.errors_on_console);
    EXPECT_EQ(result.errors, c.errors) << static_cast<int>(c.lock) << c.errors_on_console;
  }
}

}  // namespace
}  // namespace gagwire
