// The built program on real files when the host fails it: a full disk,
// a failing device, a read-only file system, directories and files it may
// not touch, no file handle left. Faults come from strace's injection or
// from the real thing where a test can arrange it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run_sites.h"
#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/sample_board.h"
#include "tests/support/strace_run.h"
#include "tests/support/temp_dir.h"
#include "textio/failure_report.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::ChildSetup;
using testing::gagwire_setup;
using testing::TempDir;

constexpr const char* kJokes = testing::kThreeJokes;
constexpr char kCounter[] = " 2 \r\n";
const std::string kOldDisplay(4000, 'x');
constexpr Site kEndAfterFailure = site::kEndAfterFailure;

using testing::report;

// A scratch directory with the three files of a run: counter 2, three
// jokes, and an old display file.
class FaultHostTest : public ::testing::Test {
 protected:
  void SetUp() override { fill(dir); }

  static void fill(const TempDir& into, const std::string& jokes = kJokes) {
    into.write("GAGWIRE.CNT", kCounter);
    into.write("GAGWIRE.DAT", jokes);
    into.write("GAGWIRE.PCB", kOldDisplay);
  }

  // The display file a run without faults writes for `jokes`.
  static std::string clean_display_file(const std::string& jokes) {
    TempDir clean;
    fill(clean, jokes);
    ChildResult result = testing::run_child(gagwire_setup({}, clean.path()));
    EXPECT_EQ(result.exit_status, 0);
    return clean.read("GAGWIRE.PCB");
  }

  TempDir dir;
};

class FaultTracedTest : public FaultHostTest {
 protected:
  void SetUp() override {
    if (testing::strace_path().empty()) GTEST_SKIP() << "strace is not installed";
    FaultHostTest::SetUp();
  }

  // Runs the program with the `nth` call named `call` on file `name`
  // failing with `error`.
  ChildResult run_failing(const std::string& call, const std::string& name,
                          const std::string& error, const std::string& nth,
                          const std::vector<std::string>& args = {}) {
    ChildSetup setup = gagwire_setup(args, dir.path());
    setup.capture_errors = true;
    return testing::run_traced(testing::inject_error(call, error, nth, dir.file(name)), setup);
  }
};

TEST_F(FaultTracedTest, FullDiskWhileTheDisplayFileIsWritten) {
  // With a long first joke line the display file takes three blocks, two
  // of them written while the line is printed.
  const std::string long_jokes =
      "First one\r\nPunch one\r\n" + std::string(1000, 'L') + "\r\nPunch two\r\nJuM BoTaRi\r\n";
  struct Case {
    const char* name;
    std::string jokes;
    const char* nth;  // which write to the display file fails
    Site site;
  } cases[] = {
      {"the only block, at close", kJokes, "1", site::kDisplayClose},
      {"the first block, while printing", long_jokes, "1", site::kDisplayLine},
      {"the second block, while printing", long_jokes, "2", site::kDisplayLine},
      {"the last block, at close", long_jokes, "3", site::kDisplayClose},
  };
  for (const Case& c : cases) {
    dir.write("GAGWIRE.CNT", kCounter);
    dir.write("GAGWIRE.DAT", c.jokes);
    dir.write("GAGWIRE.PCB", kOldDisplay);
    // The blocks go to the new file that is to replace the display file.
    ChildResult result = run_failing("pwrite64", "GAGWIRE.PCB.TMP", "ENOSPC", c.nth);
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_TRUE(result.output.ends_with(report(kDiskFull, c.site))) << c.name;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n") << c.name;
    // The old display file is left whole, and the new one is gone.
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << c.name;
    // strace may have a line of its own on standard error first.
    EXPECT_TRUE(result.errors.ends_with(
        "gagwire: GAGWIRE.PCB: No space left on device (free some space on its disk)\n"))
        << c.name << ": " << result.errors;
    EXPECT_FALSE(dir.exists("GAGWIRE.PCB.TMP")) << c.name;
  }
}

TEST_F(FaultTracedTest, FullDiskWhileTheCounterIsWrittenKeepsTheOldCounter) {
  for (const char* option : {"", "/R"}) {
    dir.write("GAGWIRE.CNT", kCounter);
    ChildResult result = run_failing("pwrite64", "GAGWIRE.CNT.TMP", "ENOSPC", "1", {option});
    EXPECT_EQ(result.exit_status, 1) << option;
    EXPECT_TRUE(result.output.ends_with(report(kDiskFull, site::kWriteCounterClose))) << option;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), kCounter) << option;
    EXPECT_FALSE(dir.exists("GAGWIRE.CNT.TMP")) << option;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << option;
  }
}

TEST_F(FaultTracedTest, FullDiskWhenTheEndSequenceWritesTheLastBlock) {
  // A first joke line too long to be joined with its colour codes ends the
  // run while the display file is open with its heading in the block; the
  // end sequence's closing then meets the full disk and is reported too.
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT", std::string(32766, 'j') + "\r\npunch\r\nJuM BoTaRi\r\n");
  ChildResult result = run_failing("pwrite64", "GAGWIRE.PCB.TMP", "ENOSPC", "1+");
  EXPECT_EQ(result.exit_status, 1);
  const std::string reports =
      report(kIllegalFunctionCall, site::kDisplayJoinFirst) + report(kDiskFull, kEndAfterFailure);
  EXPECT_TRUE(result.output.ends_with(reports));
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n");
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay);
}

TEST_F(FaultTracedTest, ASyncThatFailsKeepsTheOldFile) {
  // The new file is synced before it takes the old one's place, so a disk
  // that cannot keep its bytes (NFS reports a full disk only then) leaves
  // the old file whole.
  struct Case {
    const char* file;
    const char* error;
    std::uint16_t failure;
    Site site;
    std::string counter_after;
  } cases[] = {
      {"GAGWIRE.CNT.TMP", "EIO", kDeviceIoError, site::kWriteCounterClose, kCounter},
      {"GAGWIRE.PCB.TMP", "ENOSPC", kDiskFull, site::kDisplayClose, " 3 \r\n"},
  };
  for (const Case& c : cases) {
    dir.write("GAGWIRE.CNT", kCounter);
    dir.write("GAGWIRE.PCB", kOldDisplay);
    ChildResult result = run_failing("fsync", c.file, c.error, "1");
    EXPECT_EQ(result.exit_status, 1) << c.file;
    EXPECT_TRUE(result.output.ends_with(report(c.failure, c.site))) << c.file;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), c.counter_after) << c.file;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << c.file;
    EXPECT_FALSE(dir.exists(c.file)) << c.file;
  }
}

TEST_F(FaultTracedTest, DeviceErrorWhileReading) {
  // Jokes of long lines, so that a second fetch of the data file is needed;
  // it comes in line `crossing`, which the counter selects.
  constexpr std::size_t kWidth = 20000;
  std::string wide_jokes;
  for (int line = 0; line < 8; ++line) wide_jokes += std::string(kWidth, 'w') + "\r\n";
  wide_jokes += "JuM BoTaRi\r\n";
  const std::size_t crossing = TextFile::kInputBlock / (kWidth + 2);
  ASSERT_LT(crossing, 8u);
  const std::string wide_counter = " " + std::to_string(crossing / 2 + 1) + " \r\n";
  const std::string wide_after = " " + std::to_string(crossing / 2 + 2) + " \r\n";
  struct Case {
    const char* name;
    const char* file;
    std::string counter;
    std::string jokes;
    const char* nth;
    Site site;
    std::string counter_after;
  } cases[] = {
      {"counter", "GAGWIRE.CNT", kCounter, kJokes, "1", site::kReadCounterLine, kCounter},
      {"data file", "GAGWIRE.DAT", kCounter, kJokes, "1", site::kSelectFirstLine, " 3 \r\n"},
      {"data file, second block", "GAGWIRE.DAT", wide_counter, wide_jokes, "2",
       crossing % 2 ? site::kSelectSecondLine : site::kSelectFirstLine, wide_after},
  };
  for (const Case& c : cases) {
    dir.write("GAGWIRE.CNT", c.counter);
    dir.write("GAGWIRE.DAT", c.jokes);
    ChildResult result = run_failing("read", c.file, "EIO", c.nth);
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_TRUE(result.output.ends_with(report(kDeviceIoError, c.site))) << c.name;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), c.counter_after) << c.name;
    EXPECT_EQ(dir.read("GAGWIRE.DAT"), c.jokes) << c.name;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << c.name;
  }
}

// A board directory shared between machines gives a stale handle where
// another machine has just replaced the file: the run opens it again and
// ends as a run without the fault does.
TEST_F(FaultTracedTest, StaleHandlesAreOpenedAgainAndTheRunEndsAsWithout) {
  const std::string clean = clean_display_file(kJokes);
  const struct {
    const char* call;
    const char* file;
    const char* nth;  // a range: the old view lasting for several tries
  } cases[] = {
      {"openat", "GAGWIRE.CNT", "1"},    {"read", "GAGWIRE.CNT", "1"},
      {"close", "GAGWIRE.CNT", "1"},     {"read", "GAGWIRE.DAT", "1"},
      {"openat", "GAGWIRE.DAT", "1"},    {"pwrite64", "GAGWIRE.PCB.TMP", "1"},
      {"close", "GAGWIRE.PCB.TMP", "1"}, {"read", "GAGWIRE.CNT", "1..4"},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.call) + " " + c.file + " " + c.nth;
    SetUp();
    ChildResult result = run_failing(c.call, c.file, "ESTALE", c.nth);
    EXPECT_EQ(result.exit_status, 0) << label << ": " << result.output;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n") << label;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), clean) << label;
  }
}

TEST_F(FaultTracedTest, ReadOnlyFileSystemRefusesTheCounter) {
  // The counter is opened to be read first in a normal run, so its second
  // open is the one for writing.
  struct Case {
    const char* option;
    const char* nth;
  } cases[] = {{"", "2"}, {"/NOBBS", "2"}, {"/R", "1"}};
  for (const Case& c : cases) {
    ChildResult result = run_failing("openat", "GAGWIRE.CNT", "EROFS", c.nth, {c.option});
    EXPECT_EQ(result.exit_status, 1) << c.option;
    EXPECT_TRUE(result.output.ends_with(report(kPermissionDenied, site::kWriteCounterOpen)))
        << c.option;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), kCounter) << c.option;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << c.option;
  }
}

TEST_F(FaultTracedTest, NoFileHandleLeftWhenOpening) {
  struct Case {
    const char* name;
    const char* file;
    const char* error;
    std::uint16_t failure;
    Site site;
  } cases[] = {
      {"data file, process table full", "GAGWIRE.DAT", "EMFILE", kFileNotFound, site::kSelectOpen},
      {"data file, system table full", "GAGWIRE.DAT", "ENFILE", kFileNotFound, site::kSelectOpen},
      {"display file, process table full", "GAGWIRE.PCB", "EMFILE", kTooManyFiles,
       site::kDisplayOpen},
      {"display file, system table full", "GAGWIRE.PCB", "ENFILE", kTooManyFiles,
       site::kDisplayOpen},
  };
  for (const Case& c : cases) {
    dir.write("GAGWIRE.CNT", kCounter);
    ChildResult result = run_failing("openat", c.file, c.error, "1");
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_TRUE(result.output.ends_with(report(c.failure, c.site))) << c.name;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n") << c.name;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << c.name;
  }
}

TEST_F(FaultHostTest, NoFileHandleLeft) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's start-up spins when it finds no descriptor above 2 "
                  "(NoFileHandleLeftWhenOpening covers the failures in this build)";
#endif
  // The child starts with standard input and errors closed and a limit
  // of five descriptors; the program fills 0 and 2 with /dev/null before
  // anything else, and the loader and the lock file leave too few for a
  // file to be opened with its directory.
  struct Case {
    const char* option;
    std::uint16_t failure;
    Site site;
  } cases[] = {{"", kFileNotFound, site::kReadCounterOpen},
               {"/R", kTooManyFiles, site::kWriteCounterOpen}};
  for (const Case& c : cases) {
    ChildSetup setup = gagwire_setup({c.option}, dir.path());
    setup.close_input_and_errors = true;
    setup.open_file_limit = 5;
    setup.environment.push_back(testing::kNoLeakCheck);
    ChildResult result = testing::run_child(setup);
    EXPECT_EQ(result.exit_status, 1) << c.option;
    EXPECT_TRUE(result.output.ends_with(report(c.failure, c.site)))
        << c.option << ": " << result.output;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), kCounter) << c.option;
  }
}

TEST_F(FaultHostTest, DirectoriesWhereFilesBelong) {
  struct Case {
    const char* name;
    const char* file;
    const char* option;
    Site site;
    const char* counter_after;
  } cases[] = {
      {"display file", "GAGWIRE.PCB", "", site::kDisplayOpen, " 3 \r\n"},
      {"data file", "GAGWIRE.DAT", "", site::kSelectOpen, " 3 \r\n"},
      {"counter, read", "GAGWIRE.CNT", "", site::kReadCounterOpen, nullptr},
      {"counter, reset", "GAGWIRE.CNT", "/R", site::kWriteCounterOpen, nullptr},
  };
  for (const Case& c : cases) {
    TempDir fresh;
    fill(fresh);
    std::filesystem::remove(fresh.file(c.file));
    std::filesystem::create_directory(fresh.file(c.file));
    ChildResult result = testing::run_child(gagwire_setup({c.option}, fresh.path()));
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_TRUE(result.output.ends_with(report(kPathFileAccessError, c.site))) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(fresh.file(c.file))) << c.name;
    if (c.counter_after) {
      EXPECT_EQ(fresh.read("GAGWIRE.CNT"), c.counter_after) << c.name;
    }
  }
}

TEST_F(FaultHostTest, FilesWithoutAccessRight) {
  std::string why_not;
  std::vector<std::string> prefix = testing::as_ordinary_user(&why_not);
  if (!why_not.empty()) GTEST_SKIP() << why_not;

  using std::filesystem::perms;
  constexpr perms kReadOnly = perms::owner_read | perms::group_read | perms::others_read;
  constexpr perms kNoWrite = kReadOnly | perms::owner_exec | perms::group_exec | perms::others_exec;
  struct Case {
    const char* name;
    const char* file;  // nullptr: the directory itself
    perms mode;
    bool remove_display_file;
    Site site;
    const char* counter_after;
    const char* errors;  // what standard error tells
  } cases[] = {
      {"counter without read right", "GAGWIRE.CNT", perms::none, false, site::kReadCounterOpen,
       kCounter, "gagwire: GAGWIRE.CNT: Permission denied (the run needs the right to read it)\n"},
      {"read-only display file", "GAGWIRE.PCB", kReadOnly, false, site::kDisplayOpen, " 3 \r\n",
       "gagwire: GAGWIRE.PCB: Permission denied (the run needs the right to write it)\n"},
      {"display file not to be created", nullptr, kNoWrite, true, site::kDisplayOpen, " 3 \r\n",
       "gagwire: GAGWIRE.PCB: Permission denied (the run needs the right to write it)\n"},
      {"no lock file, and none to be made", nullptr, kNoWrite, false, site::kRunLock, kCounter,
       "gagwire: GAGWIRE.LCK: Permission denied (no run may make it in this directory: make it "
       "once, as the directory's owner, with the counter's group and read and write bits)\n"},
  };
  for (const Case& c : cases) {
    TempDir fresh;
    fill(fresh);
    // The sysop's lock file, where the directory takes no new file.
    if (c.file == nullptr && c.site != site::kRunLock) fresh.write("GAGWIRE.LCK", "");
    if (c.remove_display_file) std::filesystem::remove(fresh.file("GAGWIRE.PCB"));
    // Everything open to all, then the one restriction of the case.
    std::filesystem::permissions(fresh.path(), perms::all);
    for (const char* name : {"GAGWIRE.CNT", "GAGWIRE.DAT", "GAGWIRE.PCB", "GAGWIRE.LCK"})
      if (fresh.exists(name)) std::filesystem::permissions(fresh.file(name), perms::all);
    std::filesystem::permissions(c.file ? fresh.file(c.file) : fresh.path(), c.mode);

    ChildSetup setup = gagwire_setup({}, fresh.path());
    setup.argv.insert(setup.argv.begin(), prefix.begin(), prefix.end());
    setup.capture_errors = true;
    ChildResult result = testing::run_child(setup);
    EXPECT_EQ(result.exit_status, 1) << c.name;
    EXPECT_TRUE(result.output.ends_with(report(kPathFileAccessError, c.site))) << c.name;
    EXPECT_EQ(result.errors, c.errors) << c.name;
    EXPECT_EQ(fresh.read("GAGWIRE.CNT"), c.counter_after) << c.name;
    EXPECT_EQ(fresh.exists("GAGWIRE.PCB"), !c.remove_display_file) << c.name;
    // A read-only file is refused, not replaced behind its back.
    if (fresh.exists("GAGWIRE.PCB")) {
      EXPECT_EQ(fresh.read("GAGWIRE.PCB"), kOldDisplay) << c.name;
    }
    EXPECT_FALSE(fresh.exists("GAGWIRE.PCB.TMP")) << c.name;
    std::filesystem::permissions(fresh.path(), perms::all);
  }
}

TEST_F(FaultHostTest, ReadOnlyMountRefusesTheCounter) {
  std::string unshare = testing::find_program("unshare");
  if (geteuid() != 0 || unshare.empty())
    GTEST_SKIP() << "a read-only bind mount needs root and unshare";
  // The directory is mounted read-only over itself in a mount namespace
  // of the child's own, so nothing outside sees it.
  const char* script =
      "d=$0; b=$1; shift; mount --bind \"$d\" \"$d\" && "
      "mount -o remount,ro,bind \"$d\" \"$d\" && cd \"$d\" && exec \"$b\" \"$@\"";
  ChildSetup probe;
  probe.argv = {unshare, "-m", "/bin/sh", "-c", "d=$0; mount --bind \"$d\" \"$d\"", dir.path()};
  probe.directory = dir.path();
  if (testing::run_child(probe).exit_status != 0)
    GTEST_SKIP() << "no mount namespace can be made here (needs CAP_SYS_ADMIN)";

  for (const char* option : {"", "/NOBBS", "/R"}) {
    ChildSetup setup = gagwire_setup({}, dir.path());
    setup.argv = {unshare, "-m", "/bin/sh", "-c", script, dir.path(), GAGWIRE_BINARY, option};
    ChildResult result = testing::run_child(setup);
    EXPECT_EQ(result.exit_status, 1) << option;
    EXPECT_TRUE(result.output.ends_with(report(kPermissionDenied, site::kWriteCounterOpen)))
        << option;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), kCounter) << option;
    EXPECT_FALSE(dir.exists("GAGWIRE.CNT.TMP")) << option;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << option;
  }
}

}  // namespace
}  // namespace gagwire
