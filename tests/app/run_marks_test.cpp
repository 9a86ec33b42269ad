// Whole runs in memory on a board whose counter and lock file carry run
// marks, seen through a view that can lag as a machine's view of a shared
// directory does: a counter older than the last run's is waited for, never
// shown, and every counter a run leaves carries one mark more than the
// highest it saw, as the lock file does afterwards.

#include "app/run_marks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run_lock.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"
#include "tests/support/sample_board.h"
#include "textio/failure_report.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;
using Mark = std::optional<std::uint64_t>;

const std::string kOldDisplay(100, 'x');

// A counter file as another machine may still show it: its first `lags`
// openings for reading give `old` in place of the file; with
// `stale_marks`, asking those for their mark meets a stale handle instead.
class LaggingView final : public FileSystemView {
 public:
  LaggingView(FileSystem& files, std::string old, Mark old_mark, int lags, bool stale_marks)
      : FileSystemView(files), lags_(lags), stale_marks_(stale_marks) {
    old_.files["GAGWIRE.CNT"] = {std::move(old), false, false, false, old_mark};
  }

  OpenResult open_for_reading(const std::string& name) override {
    if (name != "GAGWIRE.CNT" || lags_ == 0) return files().open_for_reading(name);
    --lags_;
    OpenResult opened = old_.open_for_reading(name);
    if (stale_marks_) opened.file = std::make_unique<StaleMark>(std::move(opened.file));
    return opened;
  }

 private:
  class StaleMark final : public HostFileView {
   public:
    using HostFileView::HostFileView;
    RunMark run_mark() override { return {std::nullopt, {ErrorCause::kStaleHandle, 0}}; }
  };

  MemoryFileSystem old_;
  int lags_;
  bool stale_marks_;
};

struct BoardMarks {
  const char* counter;
  Mark counter_mark;
  Mark lock_mark;
};

struct Lag {
  int opens = 0;  // how many openings of the counter show the old one
  Mark old_mark;  // the old one's mark
  bool stale_marks = false;
};

// One run on the board's views over the lagging view, as the program
// stacks them over the host's; counts the pauses the marks wait.
struct MarkedRun : testing::MemoryRun {
  explicit MarkedRun(const BoardMarks& start) {
    fs.files["GAGWIRE.CNT"] = {start.counter, false, false, false, start.counter_mark};
    fs.files["GAGWIRE.DAT"].bytes = testing::kThreeJokes;
    fs.files["GAGWIRE.PCB"].bytes = kOldDisplay;
    fs.lock_mark = start.lock_mark;
  }

  void go(const std::string& command_line, const Lag& lag = {}) {
    LaggingView view(fs, " 1 \r\n", lag.old_mark, lag.opens, lag.stale_marks);
    pause = [this](auto) { ++pauses; };
    go_through(view, command_line);
  }

  const MemoryFileSystem::Entry& counter() { return fs.files["GAGWIRE.CNT"]; }
  int pauses = 0;
};

TEST(RunMarksTest, EachCounterCarriesOneMoreThanTheHighestMarkSeen) {
  const struct {
    const char* name;
    const char* command_line;
    BoardMarks board;
    const char* counter_after;
    Mark mark_after;
  } cases[] = {
      {"counter and lock file agree", "", {" 2 \r\n", 7, 7}, " 3 \r\n", 8},
      {"first run that marks", "", {" 2 \r\n", {}, {}}, " 3 \r\n", 1},
      // Written by hand, or by a program that keeps no marks.
      {"counter without a mark", "", {" 2 \r\n", {}, 7}, " 3 \r\n", 8},
      // A power cut after the counter took its place, before the lock file
      // took its mark.
      {"counter ahead of the lock file", "", {" 2 \r\n", 9, 7}, " 3 \r\n", 10},
      {"lock file without a mark", "", {" 2 \r\n", 4, {}}, " 3 \r\n", 5},
      {"reset run", "/R", {" 2 \r\n", 7, 7}, " 1 \r\n", 8},
      // Written three times: on to 5, back to 1 past the end of the list,
      // and on to 2 after the restart.
      {"restart", "", {" 4 \r\n", 7, 7}, " 2 \r\n", 10},
  };
  for (const auto& c : cases) {
    MarkedRun run(c.board);
    run.go(c.command_line);
    EXPECT_EQ(run.status, kExitSuccess) << c.name << ": " << run.errors.bytes;
    EXPECT_EQ(run.counter().bytes, c.counter_after) << c.name;
    EXPECT_EQ(run.counter().mark, c.mark_after) << c.name;
    EXPECT_EQ(run.fs.lock_mark, c.mark_after) << c.name;
    EXPECT_EQ(run.pauses, 0) << c.name;
  }
}

TEST(RunMarksTest, AnOlderCounterIsWaitedForAndNeverShown) {
  const struct {
    const char* name;
    Lag lag;
    int pauses;
  } cases[] = {
      {"older view once", {1, 6, false}, 1},
      {"older view for a second", {6, 6, false}, 6},
      {"mark of the view meets a stale handle", {2, 6, true}, 2},
      // Lagging views without a mark cannot be told from a hand-written
      // counter, and one as new as the lock file's is the counter.
      {"view without a mark", {3, {}, false}, 0},
  };
  for (const auto& c : cases) {
    MarkedRun run({" 2 \r\n", 7, 7});
    run.go("", c.lag);
    EXPECT_EQ(run.status, kExitSuccess) << c.name << ": " << run.errors.bytes;
    EXPECT_EQ(run.pauses, c.pauses) << c.name;
    EXPECT_EQ(run.fs.open_handles(), 0) << c.name;
    // A view without a mark is taken as it stands: the old counter 1.
    EXPECT_EQ(run.counter().bytes, c.lag.old_mark || c.lag.opens == 0 ? " 3 \r\n" : " 2 \r\n")
        << c.name;
    EXPECT_EQ(run.counter().mark, 8) << c.name;
  }
}

TEST(RunMarksTest, ACounterThatStaysOlderEndsTheRunWithAStaleHandle) {
  for (bool stale_marks : {false, true}) {
    MarkedRun run({" 2 \r\n", 7, 7});
    run.go("", {100, 6, stale_marks});
    EXPECT_EQ(run.status, kExitFailure) << stale_marks;
    EXPECT_NE(run.output.written.find(std::string(failure_message(kDeviceIoError)) + " in module"),
              std::string::npos)
        << run.output.written;
    // A counter that stays older is told by its mark, unless its mark
    // itself met a stale handle.
    EXPECT_NE(run.errors.bytes.find(stale_marks ? "gagwire: GAGWIRE.CNT: "
                                                : "(its run mark is older than GAGWIRE.LCK's"),
              std::string::npos)
        << run.errors.bytes;
    EXPECT_EQ(run.pauses, static_cast<int>(kStalePauses.size()));
    EXPECT_EQ(run.counter().bytes, " 2 \r\n");
    EXPECT_EQ(run.counter().mark, 7);
    EXPECT_EQ(run.fs.lock_mark, 7);
    EXPECT_EQ(run.fs.files["GAGWIRE.PCB"].bytes, kOldDisplay);
    EXPECT_EQ(run.fs.open_handles(), 0);
  }
}

// The companion's forecast reads the counter before and after each run: it
// waits once under one lock, and once more only under the next.
TEST(RunMarksTest, AnOlderCounterIsWaitedForOnceUnderOneLock) {
  MemoryFileSystem fs;
  fs.files["GAGWIRE.CNT"] = {" 2 \r\n", false, false, false, 7};
  fs.lock_mark = 7;
  LaggingView view(fs, " 1 \r\n", 6, 1000, false);
  int pauses = 0;
  RunMarks marks(view, [&](auto) { ++pauses; });
  const int all = static_cast<int>(kStalePauses.size());
  for (int lock = 1; lock <= 2; ++lock) {
    LockResult locked = marks.lock_exclusive("GAGWIRE.LCK", "GAGWIRE.CNT", {});
    ASSERT_EQ(locked.state, LockState::kHeld);
    for (int look = 0; look < 2; ++look) {
      EXPECT_EQ(marks.open_for_reading("GAGWIRE.CNT").error.cause, ErrorCause::kOlderRunMark);
      EXPECT_EQ(pauses, lock * all) << "lock " << lock << ", look " << look;
    }
  }
}

// The wait for an older counter outlasts GlusterFS's second of cached
// names, and ends well within the lock's wait, which the next run spends
// waiting for this one.
TEST(RunMarksTest, TheWaitForAnOlderCounterIsShorterThanTheLocks) {
  MarkedRun run({" 2 \r\n", 7, 7});
  LaggingView view(run.fs, " 1 \r\n", 6, 1000, false);
  std::chrono::milliseconds waited{0};
  run.pause = [&](std::chrono::milliseconds pause) { waited += pause; };
  run.go_through(view, "");
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_GT(waited, std::chrono::milliseconds(1000));
  EXPECT_LT(waited, kLockWait / 2);
}

// Whatever marks the board's files carry, a reset leaves a board whose
// next run goes on at once: the counter numbered past every mark seen.
TEST(RunMarksTest, AResetMendsEveryStateOfTheMarks) {
  const struct {
    const char* name;
    BoardMarks board;
  } cases[] = {
      {"a counter older than the lock file", {" 2 \r\n", 7, 8}},
      {"a lock file's mark set far ahead", {" 2 \r\n", 7, 1000000}},
      {"a counter's mark set far ahead", {" 2 \r\n", 1000000, 7}},
      {"the highest mark there is", {" 2 \r\n", UINT64_MAX, UINT64_MAX}},
      {"no marks", {" 2 \r\n", {}, {}}},
  };
  for (const auto& c : cases) {
    MarkedRun run(c.board);
    run.go("/R");
    EXPECT_EQ(run.status, kExitSuccess) << c.name << ": " << run.errors.bytes;
    run.go("");
    EXPECT_EQ(run.status, kExitSuccess) << c.name << ": " << run.errors.bytes;
    EXPECT_EQ(run.counter().bytes, " 2 \r\n") << c.name;
    EXPECT_EQ(run.pauses, 0) << c.name;
  }
}

TEST(RunMarksTest, WithoutTheBoardsLockNothingIsMarkedOrChecked) {
  MarkedRun run({" 2 \r\n", 7, 7});
  // A read-only medium, the one board a run reads without the lock.
  run.fs.fail(MemoryFileSystem::Call::kLock, 1, ErrorCause::kReadOnlyMedium);
  run.go("", {1, 6, false});
  EXPECT_EQ(run.status, kExitSuccess) << run.errors.bytes;
  EXPECT_EQ(run.pauses, 0);
  EXPECT_EQ(run.counter().bytes, " 2 \r\n");  // the old view's 1, as before
  EXPECT_EQ(run.counter().mark, std::nullopt);
}

}  // namespace
}  // namespace gagwire
