// The host's file system on a real directory: which files are replaced and
// which are written in place, that nothing but the file opened is ever
// changed or removed, that nothing waits for a FIFO, and how the lock file
// is made and refused.

#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::TempDir;

constexpr char kNew[] = "new bytes\r\n";

struct stat status_of(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status;
}

// Writes kNew to `name` through the host, as the text-file service does.
HostError write_whole(HostFileSystem& host, const std::string& name) {
  OpenResult opened = host.open_for_writing(name);
  if (opened.error) return opened.error;
  IoResult put = opened.file->write_at(0, kNew, sizeof kNew - 1);
  if (put.error) return put.error;
  if (HostError cut = opened.file->truncate(put.count)) return cut;
  return opened.file->close();
}

TEST(PosixFileSystemTest, ReplacesOnlyTheFileItOpenedAndRemovesOnlyItsOwn) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> setup;
    bool replaced;  // a new file took the name, rather than the old one written in place
    std::function<void(const TempDir&)> check;
  } cases[] = {
      {"a plain file", [](const TempDir&) {}, true,
       [](const TempDir& dir) { EXPECT_EQ(status_of(dir.file("F")).st_mode & 07777, 0640u); }},
      {"a link to a file elsewhere",
       [](const TempDir& dir) {
         dir.write("elsewhere", "old target\r\n");
         dir.write("elsewhere.TMP", "someone else's\r\n");
         ::unlink(dir.file("F").c_str());
         ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("F").c_str()), 0);
       },
       false,
       [](const TempDir& dir) {
         EXPECT_TRUE(S_ISLNK(status_of(dir.file("F")).st_mode));
         EXPECT_EQ(dir.read("elsewhere"), kNew);
         EXPECT_EQ(dir.read("elsewhere.TMP"), "someone else's\r\n");
       }},
      {"a file with a second name",
       [](const TempDir& dir) {
         ASSERT_EQ(::link(dir.file("F").c_str(), dir.file("G").c_str()), 0);
       },
       false, [](const TempDir& dir) { EXPECT_EQ(dir.read("G"), kNew); }},
      {"a temporary file a killed run left", [](const TempDir& dir) { dir.write("F.TMP", "half"); },
       true, [](const TempDir&) {}},
      {"a link planted at the temporary name",
       [](const TempDir& dir) {
         dir.write("victim", "victim\r\n");
         ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("F.TMP").c_str()), 0);
       },
       false,
       [](const TempDir& dir) {
         EXPECT_EQ(dir.read("victim"), "victim\r\n");
         EXPECT_TRUE(S_ISLNK(status_of(dir.file("F.TMP")).st_mode));
       }},
      {"a directory at the temporary name",
       [](const TempDir& dir) { ASSERT_EQ(::mkdir(dir.file("F.TMP").c_str(), 0755), 0); }, false,
       [](const TempDir& dir) { EXPECT_TRUE(S_ISDIR(status_of(dir.file("F.TMP")).st_mode)); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("F", "the old contents, longer than the new\r\n");
    ::chmod(dir.file("F").c_str(), 0640);
    c.setup(dir);
    const ino_t before = status_of(dir.file("F")).st_ino;
    HostFileSystem host;
    ASSERT_FALSE(write_whole(host, dir.file("F"))) << c.name;
    EXPECT_EQ(dir.read("F"), kNew) << c.name;
    EXPECT_EQ(status_of(dir.file("F")).st_ino != before, c.replaced) << c.name;
    if (c.replaced) {
      EXPECT_FALSE(dir.exists("F.TMP")) << c.name;
    }
    c.check(dir);
  }
}

// The mark of a file `path`, read as the next run would.
std::optional<std::uint64_t> mark_of(HostFileSystem& host, const std::string& path) {
  OpenResult opened = host.open_for_reading(path);
  if (opened.error) return std::nullopt;
  return opened.file->run_mark().number;
}

// Run marks are extended attributes; a file system without user attributes
// (tmpfs before Linux 6.6) keeps none, and the runs there check nothing.
TEST(PosixFileSystemTest, RunMarksGoWithTheNewContentsWhereverTheyAreWritten) {
  TempDir dir;
  dir.write("probe", "");
  if (::setxattr(dir.file("probe").c_str(), "user.gagwire.run", "1", 1, 0) != 0)
    GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
  HostFileSystem host;
  const struct {
    const char* name;
    std::function<void(const TempDir&)> setup;
  } cases[] = {
      {"a plain file, replaced", [](const TempDir&) {}},
      {"a file with a second link, written in place",
       [](const TempDir& board) {
         ASSERT_EQ(::link(board.file("F").c_str(), board.file("second").c_str()), 0);
       }},
  };
  for (const auto& c : cases) {
    TempDir board;
    board.write("F", "old\r\n");
    c.setup(board);
    EXPECT_EQ(mark_of(host, board.file("F")), std::nullopt) << c.name;
    OpenResult opened = host.open_for_writing(board.file("F"));
    ASSERT_FALSE(opened.error) << c.name;
    opened.file->set_run_mark(41);
    ASSERT_FALSE(opened.file->write_at(0, kNew, sizeof kNew - 1).error) << c.name;
    ASSERT_FALSE(opened.file->close()) << c.name;
    EXPECT_EQ(board.read("F"), kNew) << c.name;
    EXPECT_EQ(mark_of(host, board.file("F")), 41u) << c.name;
  }

  // A mark that is no number is none.
  dir.write("F", "old\r\n");
  ASSERT_EQ(::setxattr(dir.file("F").c_str(), "user.gagwire.run", "4x", 2, 0), 0);
  EXPECT_EQ(mark_of(host, dir.file("F")), std::nullopt);

  // The lock file's mark is there for the next holder.
  {
    LockResult locked = host.lock_exclusive(dir.file("L"), dir.file("F"), {});
    ASSERT_EQ(locked.state, LockState::kHeld);
    EXPECT_EQ(locked.lock->run_mark().number, std::nullopt);
    locked.lock->set_run_mark(42);
  }
  LockResult locked = host.lock_exclusive(dir.file("L"), dir.file("F"), {});
  ASSERT_EQ(locked.state, LockState::kHeld);
  EXPECT_EQ(locked.lock->run_mark().number, 42u);
}

TEST(PosixFileSystemTest, ANameSwappedBeforeCloseLeavesTheNewFileAlone) {
  TempDir dir;
  dir.write("F", "old\r\n");
  HostFileSystem host;
  OpenResult opened = host.open_for_writing(dir.file("F"));
  ASSERT_FALSE(opened.error);
  // Another user of the directory puts a file of their own in its place.
  ASSERT_EQ(::rename(dir.file("F").c_str(), dir.file("opened").c_str()), 0);
  dir.write("F", "theirs\r\n");
  ASSERT_FALSE(opened.file->write_at(0, kNew, sizeof kNew - 1).error);
  ASSERT_FALSE(opened.file->truncate(sizeof kNew - 1));
  ASSERT_FALSE(opened.file->close());
  EXPECT_EQ(dir.read("F"), "theirs\r\n");
  EXPECT_EQ(dir.read("opened"), kNew);
  EXPECT_FALSE(dir.exists("F.TMP"));
}

TEST(PosixFileSystemTest, AFileGivenUpIsLeftAsItWas) {
  TempDir dir;
  dir.write("F", "old\r\n");
  HostFileSystem host;
  {
    OpenResult opened = host.open_for_writing(dir.file("F"));
    ASSERT_FALSE(opened.error);
    opened.file->write_at(0, kNew, sizeof kNew - 1);
  }
  EXPECT_EQ(dir.read("F"), "old\r\n");
  EXPECT_FALSE(dir.exists("F.TMP"));
}

TEST(PosixFileSystemTest, NothingWaitsForAFifoAndADeviceIsWrittenUncut) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  HostFileSystem host;
  OpenResult writing = host.open_for_writing(dir.file("fifo"));
  EXPECT_EQ(writing.error.cause, ErrorCause::kNotReady);
  // Without a writer it reads as an empty file.
  OpenResult reading = host.open_for_reading(dir.file("fifo"));
  ASSERT_FALSE(reading.error);
  char byte;
  EXPECT_EQ(reading.file->read(&byte, 1).count, 0u);

  ASSERT_EQ(::symlink("/dev/null", dir.file("off").c_str()), 0);
  EXPECT_FALSE(write_whole(host, dir.file("off")));
  EXPECT_TRUE(S_ISLNK(status_of(dir.file("off")).st_mode));
}

TEST(PosixFileSystemTest, TheLockFileTakesTheModelsBitsAndIsRefusedWhenItCannotBeLocked) {
  TempDir dir;
  dir.write("CNT", " 1 \r\n");
  ::chmod(dir.file("CNT").c_str(), 0664);
  HostFileSystem host;
  const mode_t saved = ::umask(077);
  LockResult made =
      host.lock_exclusive(dir.file("LCK"), dir.file("CNT"), std::chrono::milliseconds(0));
  ::umask(saved);
  EXPECT_EQ(made.state, LockState::kHeld);
  EXPECT_EQ(status_of(dir.file("LCK")).st_mode & 07777, 0664u);

  ASSERT_EQ(::mkdir(dir.file("DIR").c_str(), 0755), 0);
  EXPECT_EQ(
      host.lock_exclusive(dir.file("DIR"), dir.file("CNT"), std::chrono::milliseconds(0)).state,
      LockState::kRefused);
  // Without a model, a missing file is no lock and none is made.
  EXPECT_EQ(host.lock_exclusive(dir.file("NONE"), "", std::chrono::milliseconds(0)).state,
            LockState::kUnavailable);
  EXPECT_FALSE(dir.exists("NONE"));
}

}  // namespace
}  // namespace gagwire
