// What the text-file service relies on from a file system, run against the
// host's own and against the in-memory one that the other tests use, so
// that a test passing in memory says something about the disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/file_system.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

// A file system under test, with a way to set up and look at its files
// from outside.
class Board {
 public:
  virtual ~Board() = default;
  virtual FileSystem& files() = 0;
  virtual void put(const std::string& name, const std::string& bytes) = 0;
  virtual void put_directory(const std::string& name) = 0;
};

class MemoryBoard final : public Board {
 public:
  FileSystem& files() override { return memory_; }
  void put(const std::string& name, const std::string& bytes) override {
    memory_.files[name].bytes = bytes;
  }
  void put_directory(const std::string& name) override { memory_.files[name].directory = true; }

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
    std::filesystem::remove_all(path_, ignored);
  }
  FileSystem& files() override { return host_; }
  void put(const std::string& name, const std::string& bytes) override {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  void put_directory(const std::string& name) override { std::filesystem::create_directory(name); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
  HostFileSystem host_;
};

// The parameter names the file system: "InMemory" or "Host".
class FileSystemContractTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "Host") {
      board_ = std::make_unique<HostBoard>();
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
  // start, then cut to the length written, then released.
  void write_whole(const std::string& name, const std::string& bytes) {
    OpenResult opened = files().open_for_writing(name);
    ASSERT_FALSE(opened.error) << name;
    IoResult put = opened.file->write_at(0, bytes.data(), bytes.size());
    ASSERT_FALSE(put.error);
    ASSERT_EQ(put.count, bytes.size());
    ASSERT_FALSE(opened.file->truncate(bytes.size()));
    ASSERT_FALSE(opened.file->close());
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

TEST_P(FileSystemContractTest, ADirectoryInAFilesPlaceIsNotAFile) {
  board_->put_directory("GAGWIRE.PCB");
  OpenResult written = files().open_for_writing("GAGWIRE.PCB");
  EXPECT_EQ(written.error.cause, ErrorCause::kNotAFile);
  // Reading one fails as it is opened or at the first read.
  OpenResult read = files().open_for_reading("GAGWIRE.PCB");
  ErrorCause cause = read.error.cause;
  if (!read.error) {
    char byte;
    cause = read.file->read(&byte, 1).error.cause;
  }
  EXPECT_EQ(cause, ErrorCause::kNotAFile);
}

TEST_P(FileSystemContractTest, ANameIsToldAsNothingAFileOrSomethingElse) {
  board_->put("GAGWIRE.CNT", " 1 \r\n");
  board_->put("GAGWIRE.LCK", "");
  board_->put_directory("GAGWIRE.PCB");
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
                         ::testing::Values(std::string("InMemory"), std::string("Host")),
                         [](const ::testing::TestParamInfo<std::string>& name_info) {
                           return name_info.param;
                         });

}  // namespace
}  // namespace gagwire
