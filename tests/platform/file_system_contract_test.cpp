// What the programs rely on from a file system, run against the host's own
// and against each one the tests and the companion put in its place: the
// in-memory one that the other tests use, the disk that a power cut can
// stop, and the forecast's view that keeps every write in memory. A test
// that passes on one of them then says something about the disk.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "admin/forecast/dry_run_file_system.h"
#include "platform/file_system.h"
#include "platform/host_kind.h"
#include "tests/support/crash_disk.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using namespace std::chrono_literals;
using testing::MemoryFileSystem;

// A file system under test, with a way to set up its files from outside.
// A kind of file it cannot hold, it says so, and the cases that need one
// are left out for it.
class Board {
 public:
  virtual ~Board() = default;
  virtual FileSystem& files() = 0;
  virtual void put(const std::string& name, const std::string& bytes) = 0;
  // Each returns false where this file system has no such file.
  virtual bool put_directory(const std::string& name) = 0;
  virtual bool put_read_only(const std::string& name, const std::string& bytes) = 0;
  // Whether writes are refused as the disk refuses them.
  virtual bool refuses_writes() const { return true; }
  // Whether locks can be had at all.
  virtual bool has_locks() const { return true; }
  // Whether a file's run mark is kept.
  virtual bool keeps_run_marks() = 0;
};

class MemoryBoard final : public Board {
 public:
  FileSystem& files() override { return memory_; }
  void put(const std::string& name, const std::string& bytes) override {
    memory_.files[name].bytes = bytes;
  }
  bool put_directory(const std::string& name) override {
    memory_.files[name].directory = true;
    return true;
  }
  bool put_read_only(const std::string& name, const std::string& bytes) override {
    put(name, bytes);
    memory_.files[name].read_only = true;
    return true;
  }
  bool keeps_run_marks() override { return true; }

 private:
  MemoryFileSystem memory_;
};

// The host's file system in a fresh directory, made the current one for
// the test, since the board's names are relative to it.
class HostBoard final : public Board {
 public:
  HostBoard() : previous_(std::filesystem::current_path()) {
    // A name no other test, or other build's test, running at once takes.
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("gagwire-contract-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    std::filesystem::current_path(path_);
  }
  ~HostBoard() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  FileSystem& files() override { return host_; }
  void put(const std::string& name, const std::string& bytes) override {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  bool put_directory(const std::string& name) override {
    return std::filesystem::create_directory(name);
  }
  // A user whom no permission stops (root) may write it all the same.
  bool put_read_only(const std::string& name, const std::string& bytes) override {
    put(name, bytes);
    std::filesystem::permissions(name,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    return !std::ofstream(name, std::ios::binary | std::ios::app);
  }
  // Where this disk keeps them: a mark set on a new file is there after.
  bool keeps_run_marks() override {
    OpenResult probe = host_.open_for_writing("MARKS.TRY");
    if (!probe.file) return false;
    probe.file->set_run_mark(1);
    probe.file->close();
    OpenResult read = host_.open_for_reading("MARKS.TRY");
    const bool kept = read.file && read.file->run_mark().number == 1u;
    if (read.file) read.file->close();
    std::filesystem::remove("MARKS.TRY");
    return kept;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
  HostFileSystem host_;
};

// No directories, no rights and no marks: only files and their bytes.
class CrashDiskBoard final : public Board {
 public:
  FileSystem& files() override { return disk_; }
  void put(const std::string& name, const std::string& bytes) override {
    OpenResult opened = disk_.open_for_writing(name);
    opened.file->write_at(0, bytes.data(), bytes.size());
    opened.file->close();
  }
  bool put_directory(const std::string&) override { return false; }
  bool put_read_only(const std::string&, const std::string&) override { return false; }
  bool keeps_run_marks() override { return false; }

 private:
  testing::CrashDisk disk_{{}};
};

// The forecast's view over the board's files in memory. It writes nothing
// to the files below, so it has no refusal of theirs to give, and it takes
// no lock: the command that forecasts holds the board's.
class DryRunBoard final : public Board {
 public:
  FileSystem& files() override { return view_; }
  void put(const std::string& name, const std::string& bytes) override {
    below_.files[name].bytes = bytes;
  }
  bool put_directory(const std::string& name) override {
    below_.files[name].directory = true;
    return true;
  }
  bool put_read_only(const std::string& name, const std::string& bytes) override {
    put(name, bytes);
    below_.files[name].read_only = true;
    return true;
  }
  bool refuses_writes() const override { return false; }
  bool has_locks() const override { return false; }
  bool keeps_run_marks() override { return false; }

 private:
  MemoryFileSystem below_;
  admin::DryRunFileSystem view_{below_};
};

// The parameter names the file system.
class FileSystemContractTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "Host") {
      board_ = std::make_unique<HostBoard>();
    } else if (GetParam() == "CrashDisk") {
      board_ = std::make_unique<CrashDiskBoard>();
    } else if (GetParam() == "DryRun") {
      board_ = std::make_unique<DryRunBoard>();
    } else {
      board_ = std::make_unique<MemoryBoard>();
    }
  }

  FileSystem& files() { return board_->files(); }

  // The file's bytes as the file system reads them back, or why not.
  std::string read_back(const std::string& name) {
    OpenResult opened = files().open_for_reading(name);
    if (opened.error) return "<cannot open>";
    std::string bytes;
    char block[7];  // short reads, so that the position is carried on
    for (;;) {
      IoResult got = opened.file->read(block, sizeof block);
      if (got.error) return "<cannot read>";
      if (got.count == 0) break;
      bytes.append(block, got.count);
    }
    EXPECT_FALSE(opened.file->close());
    return bytes;
  }

  // Writes `bytes` over `name` as the text-file service does: from the
  // start, then cut to the length written, then released; marked as the
  // run marks mark it, where `mark` is given.
  void write_whole(const std::string& name, const std::string& bytes,
                   std::optional<std::uint64_t> mark = std::nullopt) {
    OpenResult opened = files().open_for_writing(name);
    ASSERT_FALSE(opened.error) << name;
    IoResult put = opened.file->write_at(0, bytes.data(), bytes.size());
    ASSERT_FALSE(put.error);
    ASSERT_EQ(put.count, bytes.size());
    ASSERT_FALSE(opened.file->truncate(bytes.size()));
    if (mark) opened.file->set_run_mark(*mark);
    ASSERT_FALSE(opened.file->close());
  }

  LockResult lock(const std::string& name, const std::string& model = "GAGWIRE.CNT",
                  std::chrono::milliseconds wait = 0ms) {
    return files().lock_exclusive(name, model, wait);
  }

  std::unique_ptr<Board> board_;
};

TEST_P(FileSystemContractTest, AMissingFileIsNotFoundAndNotCreated) {
  OpenResult opened = files().open_for_reading("GAGWIRE.CNT");
  EXPECT_EQ(opened.file, nullptr);
  EXPECT_EQ(opened.error.cause, ErrorCause::kNotFound);
  EXPECT_EQ(read_back("GAGWIRE.CNT"), "<cannot open>");
}

TEST_P(FileSystemContractTest, WhatIsWrittenIsReadBackWhole) {
  struct Case {
    const char* name;
    const char* old;  // nullptr: no file before
    std::string bytes;
  } cases[] = {
      {"a new file", nullptr, " 1 \r\n"},
      {"a longer file replaced", "a much longer old text\r\n", " 2 \r\n"},
      {"a shorter file replaced", "old\r\n", std::string(1000, 'x') + "\r\n"},
      {"emptied", "old\r\n", ""},
      {"bytes of every value", nullptr, std::string("\0\x1A\r\n\xFF", 5)},
  };
  for (const Case& c : cases) {
    if (c.old) board_->put("GAGWIRE.PCB", c.old);
    write_whole("GAGWIRE.PCB", c.bytes);
    EXPECT_EQ(read_back("GAGWIRE.PCB"), c.bytes) << c.name;
  }
}

TEST_P(FileSystemContractTest, AFileGivenUpWithoutCloseKeepsItsOldBytes) {
  board_->put("GAGWIRE.CNT", " 7 \r\n");
  {
    OpenResult opened = files().open_for_writing("GAGWIRE.CNT");
    ASSERT_FALSE(opened.error);
    opened.file->write_at(0, " 8 \r\n", 5);
  }
  EXPECT_EQ(read_back("GAGWIRE.CNT"), " 7 \r\n");
}

// A file is replaced whole: a reader sees the old bytes or the new, never
// some of each.
TEST_P(FileSystemContractTest, AReaderSeesTheOldBytesOrTheNewNeverAMix) {
  if (GetParam() == "Host" && running_host() == HostKind::kWindows)
    GTEST_SKIP() << "Windows refuses to move a new file over one a reader holds open, and the "
                    "file is then written in place";
  const std::string old_bytes = "the old list\r\nJuM BoTaRi\r\n";
  const std::string new_bytes = "THE NEW LIST, LONGER\r\nJuM BoTaRi\r\n";
  board_->put("GAGWIRE.DAT", old_bytes);
  OpenResult reader = files().open_for_reading("GAGWIRE.DAT");
  ASSERT_FALSE(reader.error);
  char start[4];
  ASSERT_EQ(reader.file->read(start, sizeof start).count, sizeof start);
  write_whole("GAGWIRE.DAT", new_bytes);
  std::string seen(start, sizeof start);
  char rest[64];
  for (IoResult got; (got = reader.file->read(rest, sizeof rest)).count > 0;)
    seen.append(rest, got.count);
  reader.file->close();
  EXPECT_TRUE(seen == old_bytes || seen == new_bytes) << seen;
  EXPECT_EQ(read_back("GAGWIRE.DAT"), new_bytes);
}

TEST_P(FileSystemContractTest, ANewFileHasNoNameUntilItIsClosed) {
  OpenResult created = files().open_for_writing("GAGWIRE.PCB");
  ASSERT_FALSE(created.error);
  created.file->write_at(0, "new\r\n", 5);
  EXPECT_EQ(files().open_for_reading("GAGWIRE.PCB").error.cause, ErrorCause::kNotFound);
  EXPECT_FALSE(created.file->close());
  EXPECT_EQ(read_back("GAGWIRE.PCB"), "new\r\n");
}

TEST_P(FileSystemContractTest, ADirectoryInAFilesPlaceIsNotAFile) {
  if (!board_->put_directory("GAGWIRE.PCB")) GTEST_SKIP() << "holds no directories";
  if (board_->refuses_writes()) {
    OpenResult written = files().open_for_writing("GAGWIRE.PCB");
    EXPECT_EQ(written.error.cause, ErrorCause::kNotAFile);
  }
  // Reading one fails as it is opened or at the first read.
  OpenResult read = files().open_for_reading("GAGWIRE.PCB");
  ErrorCause cause = read.error.cause;
  if (!read.error) {
    char byte;
    cause = read.file->read(&byte, 1).error.cause;
  }
  EXPECT_EQ(cause, ErrorCause::kNotAFile);
}

// The refusal foreseen is the refusal met, and foreseeing it changes
// nothing: no file is made, none emptied.
TEST_P(FileSystemContractTest, AWritingRefusalIsForeseenWithoutAWrite) {
  board_->put("GAGWIRE.CNT", " 7 \r\n");
  if (board_->put_directory("GAGWIRE.PCB")) {
    EXPECT_EQ(files().writing_refusal("GAGWIRE.PCB").cause,
              files().open_for_writing("GAGWIRE.PCB").error.cause);
    EXPECT_EQ(files().writing_refusal("GAGWIRE.PCB").cause, ErrorCause::kNotAFile);
  }
  EXPECT_FALSE(files().writing_refusal("GAGWIRE.CNT"));
  EXPECT_EQ(read_back("GAGWIRE.CNT"), " 7 \r\n");
  EXPECT_FALSE(files().writing_refusal("GAGWIRE.DAT"));
  EXPECT_EQ(read_back("GAGWIRE.DAT"), "<cannot open>");
}

// A file the user may not write is refused as it is opened for writing,
// and stays as it was; it can still be read.
TEST_P(FileSystemContractTest, AReadOnlyFileRefusesWritingAndKeepsItsBytes) {
  if (!board_->put_read_only("GAGWIRE.CNT", " 3 \r\n"))
    GTEST_SKIP() << "no read-only file stops this user";
  if (!board_->refuses_writes()) GTEST_SKIP() << "writes nothing to the files below";
  OpenResult opened = files().open_for_writing("GAGWIRE.CNT");
  EXPECT_EQ(opened.file, nullptr);
  EXPECT_EQ(opened.error.cause, ErrorCause::kAccessDenied);
  EXPECT_EQ(read_back("GAGWIRE.CNT"), " 3 \r\n");
}

// One lock on a file at a time: a second one finds it busy for its whole
// wait, a lock on another file is no hindrance, and once the first lets
// go the next one has it. A missing lock file is made, empty.
TEST_P(FileSystemContractTest, ALockIsHeldByOneAtATime) {
  board_->put("GAGWIRE.CNT", " 1 \r\n");
  LockResult first = lock("GAGWIRE.LCK");
  if (!board_->has_locks()) {
    EXPECT_EQ(first.state, LockState::kUnavailable);
    EXPECT_EQ(lock("GAGWIRE.LCK").state, LockState::kUnavailable);
    return;
  }
  ASSERT_EQ(first.state, LockState::kHeld);
  ASSERT_NE(first.lock, nullptr);
  EXPECT_EQ(read_back("GAGWIRE.LCK"), "");

  LockResult second = lock("GAGWIRE.LCK", "GAGWIRE.CNT", 20ms);
  EXPECT_EQ(second.state, LockState::kBusy);
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_EQ(lock("OTHER.LCK").state, LockState::kHeld);

  first.lock.reset();
  LockResult third = lock("GAGWIRE.LCK");
  EXPECT_EQ(third.state, LockState::kHeld);
  EXPECT_NE(third.lock, nullptr);
}

TEST_P(FileSystemContractTest, ALockFileThatCannotBeLockedIsRefused) {
  if (!board_->put_directory("GAGWIRE.LCK")) GTEST_SKIP() << "holds no directories";
  LockResult result = lock("GAGWIRE.LCK");
  if (!board_->has_locks()) {
    EXPECT_EQ(result.state, LockState::kUnavailable);
    return;
  }
  EXPECT_EQ(result.state, LockState::kRefused);
  EXPECT_EQ(result.lock, nullptr);
  // A directory to POSIX hosts, a file this process may not open to
  // Windows.
  EXPECT_TRUE(result.error.cause == ErrorCause::kNotAFile ||
              result.error.cause == ErrorCause::kAccessDenied)
      << static_cast<int>(result.error.cause);
}

TEST_P(FileSystemContractTest, AMissingLockFileWithoutAModelIsUnavailableAndNotMade) {
  LockResult result = lock("GAGWIRE.LCK", "");
  EXPECT_EQ(result.state, LockState::kUnavailable);
  EXPECT_EQ(result.lock, nullptr);
  if (board_->has_locks()) {
    EXPECT_EQ(result.error.cause, ErrorCause::kNotFound);
  }
  EXPECT_EQ(read_back("GAGWIRE.LCK"), "<cannot open>");
}

// A file's run mark goes with the bytes it was set with: a replacement
// takes its new mark along, one given up leaves the old, and the lock
// file, which is never replaced, keeps the mark set on it.
TEST_P(FileSystemContractTest, ARunMarkStaysWithItsBytes) {
  if (!board_->keeps_run_marks()) GTEST_SKIP() << "keeps no run marks";
  write_whole("GAGWIRE.CNT", " 2 \r\n", 41);
  {
    OpenResult opened = files().open_for_writing("GAGWIRE.CNT");
    ASSERT_FALSE(opened.error);
    opened.file->write_at(0, " 3 \r\n", 5);
    opened.file->set_run_mark(42);
  }
  OpenResult read = files().open_for_reading("GAGWIRE.CNT");
  ASSERT_FALSE(read.error);
  EXPECT_EQ(read.file->run_mark().number, 41u);
  read.file->close();
  EXPECT_EQ(read_back("GAGWIRE.CNT"), " 2 \r\n");

  LockResult first = lock("GAGWIRE.LCK");
  ASSERT_EQ(first.state, LockState::kHeld);
  first.lock->set_run_mark(43);
  first.lock.reset();
  LockResult again = lock("GAGWIRE.LCK");
  ASSERT_EQ(again.state, LockState::kHeld);
  EXPECT_EQ(again.lock->run_mark().number, 43u);
}

TEST_P(FileSystemContractTest, ANameIsToldAsNothingAFileOrSomethingElse) {
  board_->put("GAGWIRE.CNT", " 1 \r\n");
  board_->put("GAGWIRE.LCK", "");
  if (!board_->put_directory("GAGWIRE.PCB")) GTEST_SKIP() << "holds no directories";
  static const struct {
    const char* name;
    NameKind kind;
  } cases[] = {
      {"GAGWIRE.CNT", NameKind::kFile},
      {"GAGWIRE.LCK", NameKind::kFile},  // an empty file is a file
      {"GAGWIRE.PCB", NameKind::kOther},
      {"GAGWIRE.DAT", NameKind::kNothing},
  };
  for (const auto& c : cases) EXPECT_EQ(files().name_kind(c.name), c.kind) << c.name;
  // Asking opens nothing and creates nothing.
  EXPECT_EQ(read_back("GAGWIRE.DAT"), "<cannot open>");
}

// A file replaced whole or not at all is, where it can be replaced, a file
// written as every other, and given up it keeps its old bytes.
TEST_P(FileSystemContractTest, AFileReplacedWholeIsWrittenAsAnyAndKeptWhenGivenUp) {
  board_->put("GAGWIRE.DAT", "old list\r\n");
  {
    OpenResult opened = files().open_for_replacing("GAGWIRE.DAT");
    ASSERT_FALSE(opened.error);
    opened.file->write_at(0, "n", 1);
  }
  EXPECT_EQ(read_back("GAGWIRE.DAT"), "old list\r\n");
  OpenResult opened = files().open_for_replacing("GAGWIRE.DAT");
  ASSERT_FALSE(opened.error);
  ASSERT_FALSE(opened.file->write_at(0, "new\r\n", 5).error);
  ASSERT_FALSE(opened.file->truncate(5));
  ASSERT_FALSE(opened.file->close());
  EXPECT_EQ(read_back("GAGWIRE.DAT"), "new\r\n");
}

INSTANTIATE_TEST_SUITE_P(Hosts, FileSystemContractTest,
                         ::testing::Values(std::string("InMemory"), std::string("Host"),
                                           std::string("CrashDisk"), std::string("DryRun")),
                         [](const ::testing::TestParamInfo<std::string>& name_info) {
                           return name_info.param;
                         });

}  // namespace
}  // namespace gagwire
