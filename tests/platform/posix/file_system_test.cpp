// The host's file system on a real directory: which files are replaced and
// which are written in place, that nothing but the file opened is ever
// changed or removed, that nothing waits for a FIFO, and how the lock file
// is made and refused.

#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
      {"the user's own link to a file elsewhere, whose target is replaced",
       [](const TempDir& dir) {
         dir.write("elsewhere", "old target, longer than the new\r\n");
         ::unlink(dir.file("F").c_str());
         ASSERT_EQ(::symlink("elsewhere", dir.file("F").c_str()), 0);
       },
       false,
       [](const TempDir& dir) {
         EXPECT_TRUE(S_ISLNK(status_of(dir.file("F")).st_mode));
         EXPECT_EQ(dir.read("elsewhere"), kNew);
         EXPECT_FALSE(dir.exists("elsewhere.TMP"));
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
      {"a hard link planted at the temporary name",
       [](const TempDir& dir) {
         dir.write("victim", "victim\r\n");
         ASSERT_EQ(::link(dir.file("victim").c_str(), dir.file("F.TMP").c_str()), 0);
       },
       false, [](const TempDir& dir) { EXPECT_EQ(dir.read("victim"), "victim\r\n"); }},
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

// Each way a file comes to be written in place, with the old file shorter
// than the new, as a list or a display file grows.
const struct {
  const char* name;
  std::function<void(const TempDir&)> setup;
} kInPlaceCases[] = {
    {"a second hard link",
     [](const TempDir& dir) {
       ASSERT_EQ(::link(dir.file("F").c_str(), dir.file("G").c_str()), 0);
     }},
    {"a directory at the temporary name",
     [](const TempDir& dir) { ASSERT_EQ(::mkdir(dir.file("F.TMP").c_str(), 0755), 0); }},
};

// The process's file size limit, `ulimit -f`, for as long as it lives.
class SizeLimit final {
 public:
  explicit SizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  SizeLimit(const SizeLimit&) = delete;
  SizeLimit& operator=(const SizeLimit&) = delete;

 private:
  struct rlimit saved_ {};
};

// Writes `bytes` through `file` as the text-file service does, in blocks,
// and closes it.
HostError write_in_blocks(HostFile& file, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 512) {
    const std::size_t size = std::min<std::size_t>(512, bytes.size() - at);
    if (IoResult put = file.write_at(at, bytes.data() + at, size); put.error) return put.error;
  }
  if (HostError cut = file.truncate(bytes.size())) return cut;
  return file.close();
}

TEST(PosixFileSystemTest, AFileWrittenInPlaceHasItsRoomBeforeAnOldByteChanges) {
  const std::string old_bytes(1500, 'o');
  const std::string grown(8192, 'n');
  for (const auto& c : kInPlaceCases) {
    TempDir dir;
    dir.write("F", old_bytes);
    c.setup(dir);
    const ino_t before = status_of(dir.file("F")).st_ino;
    HostFileSystem host;
    {
      SizeLimit limit(4096);
      OpenResult opened = host.open_for_writing(dir.file("F"));
      ASSERT_FALSE(opened.error) << c.name;
      EXPECT_EQ(write_in_blocks(*opened.file, grown).cause, ErrorCause::kFileTooLarge) << c.name;
    }
    EXPECT_EQ(dir.read("F"), old_bytes) << c.name;
    EXPECT_EQ(status_of(dir.file("F")).st_ino, before) << c.name;
    // Within the limit the same file takes the new contents, cut to them.
    OpenResult opened = host.open_for_writing(dir.file("F"));
    ASSERT_FALSE(opened.error) << c.name;
    EXPECT_FALSE(write_in_blocks(*opened.file, kNew)) << c.name;
    EXPECT_EQ(dir.read("F"), kNew) << c.name;
    EXPECT_EQ(status_of(dir.file("F")).st_ino, before) << c.name;
  }
}

TEST(PosixFileSystemTest, AFileReplacedWholeOrNotAtAllIsNeverWrittenInPlace) {
  const std::string old_bytes = "the old list\r\n";
  for (const auto& c : kInPlaceCases) {
    TempDir dir;
    dir.write("F", old_bytes);
    c.setup(dir);
    HostFileSystem host;
    EXPECT_TRUE(host.open_for_replacing(dir.file("F")).error) << c.name;
    EXPECT_EQ(dir.read("F"), old_bytes) << c.name;
  }
  const struct {
    const char* name;
    std::function<void(const TempDir&)> setup;
    const char* left;  // what is at F afterwards
  } refused[] = {
      {"a missing file whose temporary name is taken",
       [](const TempDir& dir) {
         ::unlink(dir.file("F").c_str());
         ASSERT_EQ(::mkdir(dir.file("F.TMP").c_str(), 0755), 0);
       },
       "<missing>"},
      {"a FIFO",
       [](const TempDir& dir) {
         ::unlink(dir.file("F").c_str());
         ASSERT_EQ(::mkfifo(dir.file("F").c_str(), 0644), 0);
       },
       nullptr},
  };
  for (const auto& c : refused) {
    TempDir dir;
    dir.write("F", old_bytes);
    c.setup(dir);
    HostFileSystem host;
    EXPECT_TRUE(host.open_for_replacing(dir.file("F")).error) << c.name;
    if (c.left) {
      EXPECT_EQ(dir.read("F"), c.left) << c.name;
    }
  }

  // A name that stands for another file by the time of the rename is left
  // to it, and the file opened keeps its old bytes.
  TempDir dir;
  dir.write("F", old_bytes);
  HostFileSystem host;
  OpenResult opened = host.open_for_replacing(dir.file("F"));
  ASSERT_FALSE(opened.error);
  ASSERT_EQ(::rename(dir.file("F").c_str(), dir.file("opened").c_str()), 0);
  dir.write("F", "theirs\r\n");
  EXPECT_TRUE(write_in_blocks(*opened.file, kNew));
  EXPECT_EQ(dir.read("F"), "theirs\r\n");
  EXPECT_EQ(dir.read("opened"), old_bytes);
  EXPECT_FALSE(dir.exists("F.TMP"));
}

// Root gives a new file any owner; the cases of other owners need it.
TEST(PosixFileSystemTest, ANewFileTakesTheOldOnesOwnerAndEveryModeBitAndSparesOthersFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give files to other users";
  constexpr uid_t kOther = 4242;
  const struct {
    const char* name;
    gid_t group;
    mode_t mode;
  } owners[] = {
      {"another owner, the same group", getegid(), 0640},
      {"another owner and group", 4243, 0664},
      {"the set-user-ID, set-group-ID and sticky bits", 4243, 07750},
  };
  for (const auto& c : owners) {
    TempDir dir;
    dir.write("F", "old\r\n");
    ASSERT_EQ(::chown(dir.file("F").c_str(), kOther, c.group), 0);
    ASSERT_EQ(::chmod(dir.file("F").c_str(), c.mode), 0);
    const ino_t before = status_of(dir.file("F")).st_ino;
    HostFileSystem host;
    ASSERT_FALSE(write_whole(host, dir.file("F"))) << c.name;
    const struct stat after = status_of(dir.file("F"));
    EXPECT_NE(after.st_ino, before) << c.name;
    EXPECT_EQ(after.st_uid, kOther) << c.name;
    EXPECT_EQ(after.st_gid, c.group) << c.name;
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
  }

  // A temporary name that another user holds is theirs: the file is
  // written in place, and their file stays.
  TempDir dir;
  dir.write("F", "old\r\n");
  dir.write("F.TMP", "someone else's\r\n");
  ASSERT_EQ(::chown(dir.file("F.TMP").c_str(), kOther, kOther), 0);
  const ino_t before = status_of(dir.file("F")).st_ino;
  HostFileSystem host;
  ASSERT_FALSE(write_whole(host, dir.file("F")));
  EXPECT_EQ(dir.read("F"), kNew);
  EXPECT_EQ(status_of(dir.file("F")).st_ino, before);
  EXPECT_EQ(dir.read("F.TMP"), "someone else's\r\n");
}

// A new file of the board takes the counter's group and bits whatever the
// umask, so that the next node user may replace it; without a counter the
// directory's, and elsewhere the umask's.
TEST(PosixFileSystemTest, ANewBoardFileTakesTheCountersBits) {
  const struct {
    const char* name;
    const char* counter;  // the counter's bits, or none
    mode_t directory;
    const char* file;  // where the new file is made, in the board
    mode_t made;
  } cases[] = {
      {"the counter's bits", "0664", 0755, "PCB", 0664},
      {"the counter's bits, private", "0600", 0777, "PCB", 0600},
      {"no counter: who may write the directory", nullptr, 0775, "PCB", 0660},
      {"another directory: the umask's", "0664", 0755, "sub/PCB", 0600},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    if (c.counter) {
      dir.write("CNT", " 1 \r\n");
      ::chmod(dir.file("CNT").c_str(), static_cast<mode_t>(std::stoi(c.counter, nullptr, 8)));
    }
    ::chmod(dir.path().c_str(), c.directory);
    HostFileSystem host(dir.file("CNT"));
    const mode_t saved = ::umask(077);
    const HostError written = write_whole(host, dir.file(c.file));
    ::umask(saved);
    ASSERT_FALSE(written) << c.name;
    EXPECT_EQ(status_of(dir.file(c.file)).st_mode & 07777, c.made) << c.name;
  }
}

// A link at a board name is followed only where nobody but the directory's
// owner may have planted it: the user's own, the directory owner's, or any
// in a directory only its owner may write. Root runs here, and gives the
// links and directories their owners.
TEST(PosixFileSystemTest, ALinkIsFollowedOnlyWhereNoOtherUserCanHavePlantedIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give links to other users";
  constexpr uid_t kOwner = 4242;
  constexpr uid_t kOther = 4243;
  const struct {
    const char* name;
    mode_t directory_mode;
    uid_t directory_owner;
    uid_t link_owner;
    bool followed;
  } cases[] = {
      {"the user's own link in a group directory", 02775, kOwner, 0, true},
      {"the directory owner's link", 02775, kOwner, kOwner, true},
      {"another user's link in a group directory", 02775, kOwner, kOther, false},
      {"another user's link in a sticky directory", 01777, kOwner, kOther, false},
      {"any link where only the owner writes", 0755, kOwner, kOther, true},
  };
  for (const auto& c : cases) {
    TempDir outside;
    outside.write("victim", "victim\r\n");
    TempDir dir;
    ASSERT_EQ(::symlink(outside.file("victim").c_str(), dir.file("F").c_str()), 0);
    ASSERT_EQ(::lchown(dir.file("F").c_str(), c.link_owner, 0), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), c.directory_owner, 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), c.directory_mode), 0);
    HostFileSystem host;
    const OpenResult read = host.open_for_reading(dir.file("F"));
    const HostError written = write_whole(host, dir.file("F"));
    if (c.followed) {
      EXPECT_FALSE(read.error) << c.name;
      EXPECT_FALSE(written) << c.name;
      EXPECT_EQ(outside.read("victim"), kNew) << c.name;
    } else {
      EXPECT_EQ(read.error.cause, ErrorCause::kForeignLink) << c.name;
      EXPECT_EQ(written.cause, ErrorCause::kForeignLink) << c.name;
      EXPECT_EQ(outside.read("victim"), "victim\r\n") << c.name;
    }
    EXPECT_TRUE(S_ISLNK(status_of(dir.file("F")).st_mode)) << c.name;
    ::chmod(dir.path().c_str(), 0755);
  }
}

// The mark of a file `path`, read as the next run would.
std::optional<std::uint64_t> mark_of(HostFileSystem& host, const std::string& path) {
  OpenResult opened = host.open_for_reading(path);
  if (opened.error) return std::nullopt;
  return opened.file->run_mark().number;
}

// On a local disk every run sees what the last one left: a mark that
// anyone who may write the board can set is no mark there, and none is
// written.
TEST(PosixFileSystemTest, OnALocalDiskNoRunMarkIsReadOrWritten) {
  TempDir dir;
  dir.write("F", "old\r\n");
  if (::setxattr(dir.file("F").c_str(), "user.gagwire.run", "7", 1, 0) != 0)
    GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
  HostFileSystem host;
  EXPECT_EQ(mark_of(host, dir.file("F")), std::nullopt);
  OpenResult opened = host.open_for_writing(dir.file("F"));
  ASSERT_FALSE(opened.error);
  opened.file->set_run_mark(41);
  ASSERT_FALSE(write_in_blocks(*opened.file, kNew));
  char text[8];
  EXPECT_LT(::getxattr(dir.file("F").c_str(), "user.gagwire.run", text, sizeof text), 0);
  LockResult locked = host.lock_exclusive(dir.file("L"), dir.file("F"), {});
  ASSERT_EQ(locked.state, LockState::kHeld);
  locked.lock->set_run_mark(42);
  EXPECT_EQ(locked.lock->run_mark().number, std::nullopt);
}

// A directory on a file system whose views can lag (GlusterFS, NFS), as the
// test of several machines gives in GAGWIRE_SHARED_DIRECTORY; the cases
// that need one are skipped without.
class SharedDirectory final {
 public:
  SharedDirectory() {
    const char* shared = std::getenv("GAGWIRE_SHARED_DIRECTORY");
    if (shared == nullptr) return;
    std::string pattern = std::string(shared) + "/gagwire-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~SharedDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  SharedDirectory(const SharedDirectory&) = delete;
  SharedDirectory& operator=(const SharedDirectory&) = delete;

  bool there() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

TEST(PosixSharedDirectoryTest, RunMarksGoWithTheNewContentsWhereverTheyAreWritten) {
  HostFileSystem host;
  const struct {
    const char* name;
    bool second_link;
  } cases[] = {
      {"a plain file, replaced", false},
      {"a file with a second link, written in place", true},
  };
  for (const auto& c : cases) {
    SharedDirectory board;
    if (!board.there()) GTEST_SKIP() << "GAGWIRE_SHARED_DIRECTORY names no shared directory";
    write_file(board.file("F"), "old\r\n");
    if (c.second_link) {
      ASSERT_EQ(::link(board.file("F").c_str(), board.file("second").c_str()), 0);
    }
    EXPECT_EQ(mark_of(host, board.file("F")), std::nullopt) << c.name;
    OpenResult opened = host.open_for_writing(board.file("F"));
    ASSERT_FALSE(opened.error) << c.name;
    opened.file->set_run_mark(41);
    ASSERT_FALSE(write_in_blocks(*opened.file, kNew)) << c.name;
    EXPECT_EQ(testing::read_file(board.file("F")), kNew) << c.name;
    EXPECT_EQ(mark_of(host, board.file("F")), 41u) << c.name;
  }

  SharedDirectory dir;
  // A mark that is no number is none.
  write_file(dir.file("F"), "old\r\n");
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
  EXPECT_EQ(writing.error.cause, ErrorCause::kNotAFile);
  EXPECT_EQ(host.open_for_reading(dir.file("fifo")).error.cause, ErrorCause::kNotAFile);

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

  // Nothing but one regular file of one name is a lock that every run
  // takes: a link is never followed, to the counter or anywhere else.
  const struct {
    const char* name;
    std::function<void(const TempDir&)> plant;
  } unfit[] = {
      {"a directory", [](const TempDir& d) { ASSERT_EQ(::mkdir(d.file("L").c_str(), 0755), 0); }},
      {"a link to the counter",
       [](const TempDir& d) { ASSERT_EQ(::symlink("CNT", d.file("L").c_str()), 0); }},
      {"a link to a missing file",
       [](const TempDir& d) { ASSERT_EQ(::symlink("gone", d.file("L").c_str()), 0); }},
      {"a FIFO", [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file("L").c_str(), 0666), 0); }},
      {"a second name of the counter",
       [](const TempDir& d) { ASSERT_EQ(::link(d.file("CNT").c_str(), d.file("L").c_str()), 0); }},
  };
  for (const auto& c : unfit) {
    c.plant(dir);
    EXPECT_EQ(
        host.lock_exclusive(dir.file("L"), dir.file("CNT"), std::chrono::milliseconds(0)).state,
        LockState::kRefused)
        << c.name;
    EXPECT_FALSE(dir.exists("gone")) << c.name;
    std::filesystem::remove(dir.file("L"));
  }
  EXPECT_EQ(dir.read("CNT"), " 1 \r\n");

  // A wait that runs out is the end of it, never a lock.
  LockResult waited =
      host.lock_exclusive(dir.file("LCK"), dir.file("CNT"), std::chrono::milliseconds(30));
  EXPECT_EQ(waited.state, LockState::kBusy);
  EXPECT_EQ(waited.lock, nullptr);
  // Without a model, a missing file is no lock and none is made.
  EXPECT_EQ(host.lock_exclusive(dir.file("NONE"), "", std::chrono::milliseconds(0)).state,
            LockState::kUnavailable);
  EXPECT_FALSE(dir.exists("NONE"));
}

}  // namespace
}  // namespace gagwire
