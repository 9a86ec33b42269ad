// The board's files as a sysop's system holds them: permission bits,
// owners, symbolic and hard links, a directory the run may not write, and
// the run lock held by another run.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/board.h"
#include "app/run_lock.h"
#include "app/run_sites.h"
#include "platform/file_system.h"
#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/sample_board.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::ChildSetup;
using testing::gagwire_setup;
using testing::TempDir;

constexpr const char* kJokes = testing::kTwoJokes;
// Counter 2 picks the second joke, so a run that works leaves kNewDisplay in the display file and
// " 3 \r\n" in the counter file.
constexpr char kCounter[] = " 2 \r\n";
const std::string& kOldDisplay = testing::kOldDisplayFile;
const std::string kNewDisplay = testing::display_file_for("Second two", "Punch two");

void fill(const TempDir& dir) {
  dir.write("GAGWIRE.CNT", kCounter);
  dir.write("GAGWIRE.DAT", kJokes);
  dir.write("GAGWIRE.PCB", kOldDisplay);
}

// Uses lstat, so a symbolic link is described itself and not its target. If the call fails, the
// test is marked as failed and the caller goes on with a zeroed structure.
struct stat status_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

// Whether `directory` holds a temporary file of ours.
bool holds_temporary_files(const std::string& directory) {
  // Looks at this one directory and not below it, so tests with files in several places ask once
  // for each.
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().extension() == ".TMP") return true;
  return false;
}

TEST(BoardFilesTest, ReplacedFilesKeepTheirPermissionBitsAndOwner) {
  TempDir dir;
  fill(dir);
  // The two modes differ from each other and from the 0644 that a new file commonly gets, so bits
  // that were not carried over would show.
  chmod(dir.file("GAGWIRE.PCB").c_str(), 0640);
  chmod(dir.file("GAGWIRE.CNT").c_str(), 0604);
  // Only root may give a file to another owner, and so keep it there.
  const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
  if (nobody) {
    ASSERT_EQ(chown(dir.file("GAGWIRE.PCB").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  // Taken after the mode and owner are set and before the run, so that it holds what the new file
  // must match.
  const struct stat before = status_of(dir.file("GAGWIRE.PCB"));

  ChildResult result = testing::run_child(gagwire_setup({}, dir.path()));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), kNewDisplay);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n");
  const struct stat after = status_of(dir.file("GAGWIRE.PCB"));
  // A new inode proves that another file took the old one's place. Had the bytes been written in
  // place, the mode and owner would have stayed by themselves and the checks below would prove
  // nothing.
  EXPECT_NE(after.st_ino, before.st_ino) << "the display file was not replaced";
  // The mask leaves out the file type bits and keeps the permission, set-ID and sticky bits.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(status_of(dir.file("GAGWIRE.CNT")).st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_FALSE(holds_temporary_files(dir.path()));
}

TEST(BoardFilesTest, SymbolicLinksStayLinksAndTheirTargetsGetTheNewBytes) {
  TempDir dir;
  TempDir elsewhere;
  fill(dir);
  std::filesystem::create_directory(dir.file("shared"));
  std::filesystem::rename(dir.file("GAGWIRE.PCB"), dir.file("shared/joke.pcb"));
  // A relative link, counted from the link's own directory; an absolute
  // one; and a link to a file that is not there yet.
  std::filesystem::create_symlink("shared/joke.pcb", dir.file("GAGWIRE.PCB"));
  // A rename works only within one file system, so both temporary directories must be on the same
  // one.
  std::filesystem::rename(dir.file("GAGWIRE.CNT"), elsewhere.file("counter"));
  std::filesystem::create_symlink(elsewhere.file("counter"), dir.file("GAGWIRE.CNT"));

  ChildResult result = testing::run_child(gagwire_setup({}, dir.path()));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("GAGWIRE.PCB")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("GAGWIRE.CNT")));
  EXPECT_EQ(dir.read("shared/joke.pcb"), kNewDisplay);
  EXPECT_EQ(elsewhere.read("counter"), " 3 \r\n");
  // A temporary file could be left beside a link or beside its target, so all three directories
  // are searched.
  EXPECT_FALSE(holds_temporary_files(dir.path()));
  EXPECT_FALSE(holds_temporary_files(dir.file("shared")));
  EXPECT_FALSE(holds_temporary_files(elsewhere.path()));

  // The link now points at nothing, and the run has to create the target through it. The counter
  // stands at 3 with two jokes in the list, so the list starts again and the first joke is
  // expected.
  std::filesystem::remove(dir.file("shared/joke.pcb"));
  result = testing::run_child(gagwire_setup({}, dir.path()));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("GAGWIRE.PCB")));
  EXPECT_EQ(dir.read("shared/joke.pcb"), testing::display_file_for("First one", "Punch one"));
}

TEST(BoardFilesTest, AFileWithASecondHardLinkIsWrittenInPlace) {
  TempDir dir;
  fill(dir);
  // The board reads the display file under a name of its own.
  std::filesystem::create_hard_link(dir.file("GAGWIRE.PCB"), dir.file("BOARD.PCB"));
  // Replacing the file would give GAGWIRE.PCB a new inode and leave BOARD.PCB with the old bytes.
  // The same inode and new bytes under both names show that it was written in place.
  const ino_t inode = status_of(dir.file("GAGWIRE.PCB")).st_ino;

  ChildResult result = testing::run_child(gagwire_setup({}, dir.path()));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), kNewDisplay);
  EXPECT_EQ(dir.read("BOARD.PCB"), kNewDisplay);
  EXPECT_EQ(status_of(dir.file("GAGWIRE.PCB")).st_ino, inode);
  EXPECT_FALSE(holds_temporary_files(dir.path()));
}

// The joke list is replaced whole or not at all: with a second hard link
// no new file can take its place, and the companion leaves it byte for
// byte, says why, and tells truly where the old list also is.
TEST(BoardFilesTest, AListWithASecondHardLinkIsLeftWholeAndTheCompanionSaysWhy) {
  TempDir dir;
  fill(dir);
  const std::string old_list = dir.read("GAGWIRE.DAT");
  std::filesystem::create_hard_link(dir.file("GAGWIRE.DAT"), dir.file("SECOND.DAT"));
  dir.write("jokes.txt", "New one\nPunch\n");
  ChildSetup setup = testing::gagwire_admin_setup({"import", "jokes.txt"}, dir.path());
  setup.capture_errors = true;
  const ChildResult result = testing::run_child(setup);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(testing::lf_text(result.errors),
            "gagwire-admin: GAGWIRE.DAT: Too many links (no new file can take its place, so it is "
            "left as it was: remove its other names, let this user write its directory and find "
            "room there, or run this as its owner)\n");
  EXPECT_NE(testing::lf_text(result.output)
                .find("GAGWIRE.DAT: nothing written; the old list is also in GAGWIRE.BAK\n"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(dir.read("GAGWIRE.DAT"), old_list);
  EXPECT_EQ(dir.read("SECOND.DAT"), old_list);
  EXPECT_EQ(dir.read("GAGWIRE.BAK"), old_list);
  EXPECT_FALSE(holds_temporary_files(dir.path()));
}

TEST(BoardFilesTest, ADirectoryThatTakesNoNewFileHasItsFilesWrittenInPlace) {
  std::string why_not;
  std::vector<std::string> prefix = testing::as_ordinary_user(&why_not);
  if (!why_not.empty()) GTEST_SKIP() << why_not;
  TempDir dir;
  fill(dir);
  // The files may be written, the directory not: no temporary file can be
  // made there, and the lock file is the sysop's.
  dir.write("GAGWIRE.LCK", "");
  for (const char* name : {"GAGWIRE.CNT", "GAGWIRE.DAT", "GAGWIRE.PCB", "GAGWIRE.LCK"})
    chmod(dir.file(name).c_str(), 0666);
  chmod(dir.path().c_str(), 0555);

  ChildSetup setup = gagwire_setup({}, dir.path());
  setup.argv.insert(setup.argv.begin(), prefix.begin(), prefix.end());
  ChildResult result = testing::run_child(setup);
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n");
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), kNewDisplay);
  EXPECT_FALSE(holds_temporary_files(dir.path()));
}

// The run lock held by the test itself, as another run would hold it.
class HeldLock {
 public:
  // A wait of 0 milliseconds means that the lock must be free at once. EXPECT is used because
  // ASSERT returns from the function, which a constructor does not allow.
  explicit HeldLock(const TempDir& dir) {
    LockResult result = file_system_.lock_exclusive(
        dir.file(kLockFileName), dir.file("GAGWIRE.CNT"), std::chrono::milliseconds(0));
    EXPECT_EQ(result.state, LockState::kHeld);
    lock_ = std::move(result.lock);
  }
  // Destroying the FileLock gives the lock up. Without this call it is held until the HeldLock
  // goes out of scope.
  void release() { lock_.reset(); }

 private:
  // Declared before the lock, so it is destroyed after it and outlives it.
  HostFileSystem file_system_;
  std::unique_ptr<FileLock> lock_;
};

TEST(BoardFilesTest, ARunWaitsWhileTheLockIsHeldAndGoesOnOnceItIsFree) {
  TempDir dir;
  fill(dir);
  HeldLock held(dir);
  ChildResult result;
  std::thread run([&] {
    ChildSetup setup = gagwire_setup({}, dir.path());
    setup.capture_errors = true;
    result = testing::run_child(setup);
  });
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // Still waiting: nothing is touched while another run holds the board.
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), kCounter);
  held.release();
  run.join();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 3 \r\n");
  // Nobody watches a standard error that is no console: a cron job's mail
  // gets nothing from a run that went well.
  EXPECT_EQ(result.errors, "");
}

TEST(BoardFilesSlowTest, ALockHeldPastTheWaitIsPermissionDeniedAndTouchesNothing) {
  TempDir dir;
  fill(dir);
  HeldLock held(dir);
  // Every mode takes the lock, and so does the companion; they wait side
  // by side.
  const std::vector<std::string> options = {"", "/R"};
  std::vector<ChildResult> results(options.size());
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < options.size(); ++i)
    runs.emplace_back([&, i] {
      ChildSetup setup = gagwire_setup({options[i]}, dir.path());
      setup.capture_errors = true;
      results[i] = testing::run_child(setup);
    });
  ChildResult companion;
  runs.emplace_back([&] {
    dir.write("jokes.txt", "New one\nPunch\n");
    companion =
        testing::run_child(testing::gagwire_admin_setup({"import", "jokes.txt"}, dir.path()));
  });
  for (std::thread& run : runs) run.join();
  EXPECT_EQ(companion.exit_status, 1);
  EXPECT_EQ(testing::lf_text(companion.errors),
            "gagwire-admin: GAGWIRE.LCK: another run has held the board for 10 seconds (try "
            "again later)\n");
  EXPECT_EQ(dir.read("GAGWIRE.DAT"), kJokes);
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string& option = options[i];
    const ChildResult& result = results[i];
    EXPECT_EQ(result.exit_status, 1) << option;
    EXPECT_EQ(result.output, testing::report(kPermissionDenied, site::kRunLock)) << option;
    EXPECT_EQ(testing::lf_text(result.errors),
              "gagwire: GAGWIRE.LCK: another run has held the board for 10 seconds (try again "
              "later)\n")
        << option;
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), kCounter) << option;
    EXPECT_EQ(dir.read("GAGWIRE.PCB"), kOldDisplay) << option;
    EXPECT_FALSE(holds_temporary_files(dir.path())) << option;
  }
}

}  // namespace
}  // namespace gagwire
