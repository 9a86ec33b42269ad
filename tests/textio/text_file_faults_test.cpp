// Every failure the host can give the text-file service, at each of its
// operations: the number it raises, and what is left behind (which files
// are open, what bytes are on disk, whether the old contents survive).

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/support/memory_file_system.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;
using Call = MemoryFileSystem::Call;

constexpr Site kSite{Module::kGagwire, 0x0042};

// The old contents are longer than one block, so a write that stops early
// or a missing cut shows in what follows the new bytes.
const std::string kOld(700, 'o');
// Short lines filling more than one fetch of a file read, so a failing
// second fetch comes in the middle of the reading.
const std::string kLines = [] {
  std::string lines;
  while (lines.size() <= TextFile::kInputBlock) lines += std::string(98, 'r') + "\r\n";
  return lines;
}();
// A line that overflows the first block: print_line itself writes it.
const std::string kLongLine(600, 'n');
const std::string kShortLine = "new";

enum class Step {
  kOpenInput,   // open_input of the file
  kOpenOutput,  // open_output of the file
  kReadLine,    // open_input, then read_line up to the failure
  kPrintLine,   // open_output, then print_line of a line longer than a block
  kClose,       // open_output, print_line of a short line, then close
};

struct Case {
  const char* condition;  // the condition of the failure table the host error stands for
  Step step;
  bool exists;  // whether the file is there before the step
  Call call;
  // Nothing for a failure the host gives by itself; with kWrite, kNone
  // means a write that takes nothing.
  std::optional<ErrorCause> cause;
  // When not 0, what gets through before the failing call: a first write
  // that takes only this many bytes, or a first fetch of a whole block.
  std::size_t before;
  std::uint16_t failure;
};

// Missing files come up as the host would give them, not by injection.
constexpr std::nullopt_t kNatural = std::nullopt;

const Case kCases[] = {
    // open_input
    {"file does not exist", Step::kOpenInput, false, Call::kOpenForReading, kNatural, 0,
     kFileNotFound},
    {"reading refused", Step::kOpenInput, true, Call::kOpenForReading, ErrorCause::kAccessDenied, 0,
     kPathFileAccessError},
    {"locked by another program", Step::kOpenInput, true, Call::kOpenForReading,
     ErrorCause::kLocked, 0, kPermissionDenied},
    {"no file handle left", Step::kOpenInput, true, Call::kOpenForReading, ErrorCause::kNoHandle, 0,
     kFileNotFound},
    {"other: a loop of links, a name too long", Step::kOpenInput, true, Call::kOpenForReading,
     ErrorCause::kOther, 0, kFileNotFound},
    {"no memory for the file", Step::kOpenInput, true, Call::kOpenForReading,
     ErrorCause::kOutOfMemory, 0, kOutOfMemory},
    {"drive not ready", Step::kOpenInput, true, Call::kOpenForReading, ErrorCause::kNotReady, 0,
     kDiskNotReady},
    {"medium not identified", Step::kOpenInput, true, Call::kOpenForReading,
     ErrorCause::kUnknownMedium, 0, kDiskMediaError},
    {"device error", Step::kOpenInput, true, Call::kOpenForReading, ErrorCause::kIoError, 0,
     kDeviceIoError},
    // open_output of a file that exists
    {"writing refused: no access right", Step::kOpenOutput, true, Call::kOpenForWriting,
     ErrorCause::kAccessDenied, 0, kPathFileAccessError},
    {"locked by another program", Step::kOpenOutput, true, Call::kOpenForWriting,
     ErrorCause::kLocked, 0, kPermissionDenied},
    {"no file handle left", Step::kOpenOutput, true, Call::kOpenForWriting, ErrorCause::kNoHandle,
     0, kTooManyFiles},
    {"no memory for the file", Step::kOpenOutput, true, Call::kOpenForWriting,
     ErrorCause::kOutOfMemory, 0, kOutOfMemory},
    {"write-protected medium", Step::kOpenOutput, true, Call::kOpenForWriting,
     ErrorCause::kReadOnlyMedium, 0, kPermissionDenied},
    {"drive not ready", Step::kOpenOutput, true, Call::kOpenForWriting, ErrorCause::kNotReady, 0,
     kDiskNotReady},
    {"device error", Step::kOpenOutput, true, Call::kOpenForWriting, ErrorCause::kIoError, 0,
     kDeviceIoError},
    // open_output of a file that does not exist yet
    {"directory full or over quota", Step::kOpenOutput, false, Call::kOpenForWriting,
     ErrorCause::kMediumFull, 0, kTooManyFiles},
    {"creating refused", Step::kOpenOutput, false, Call::kOpenForWriting, ErrorCause::kAccessDenied,
     0, kPathFileAccessError},
    {"no file handle left", Step::kOpenOutput, false, Call::kOpenForWriting, ErrorCause::kNoHandle,
     0, kTooManyFiles},
    {"write-protected medium", Step::kOpenOutput, false, Call::kOpenForWriting,
     ErrorCause::kReadOnlyMedium, 0, kPermissionDenied},
    // read_line: the first fetch, or the second one in the middle of the line
    {"lock conflict", Step::kReadLine, true, Call::kRead, ErrorCause::kLocked, 0,
     kPermissionDenied},
    {"read refused: a directory", Step::kReadLine, true, Call::kRead, ErrorCause::kNotAFile, 0,
     kPathFileAccessError},
    {"read refused: bad handle", Step::kReadLine, true, Call::kRead, ErrorCause::kOther, 0,
     kPathFileAccessError},
    {"device error", Step::kReadLine, true, Call::kRead, ErrorCause::kIoError, 1, kDeviceIoError},
    {"drive not ready", Step::kReadLine, true, Call::kRead, ErrorCause::kNotReady, 1,
     kDiskNotReady},
    // print_line: the block that overflows
    {"disk full, over quota or the file too large", Step::kPrintLine, true, Call::kWrite,
     ErrorCause::kMediumFull, 0, kDiskFull},
    {"disk full after part of the block", Step::kPrintLine, true, Call::kWrite,
     ErrorCause::kMediumFull, 100, kDiskFull},
    {"disk full: a write takes nothing", Step::kPrintLine, true, Call::kWrite, ErrorCause::kNone,
     300, kDiskFull},
    {"lock conflict", Step::kPrintLine, true, Call::kWrite, ErrorCause::kLocked, 0,
     kPermissionDenied},
    {"write refused", Step::kPrintLine, true, Call::kWrite, ErrorCause::kAccessDenied, 0,
     kPathFileAccessError},
    {"write-protected medium", Step::kPrintLine, true, Call::kWrite, ErrorCause::kReadOnlyMedium, 0,
     kPermissionDenied},
    {"device error", Step::kPrintLine, true, Call::kWrite, ErrorCause::kIoError, 0, kDeviceIoError},
    // close: the last block, the cut to length, the release
    {"disk full at the last block", Step::kClose, true, Call::kWrite, ErrorCause::kMediumFull, 2,
     kDiskFull},
    {"disk full at the last block of a new file", Step::kClose, false, Call::kWrite,
     ErrorCause::kMediumFull, 0, kDiskFull},
    {"device error at the last block", Step::kClose, true, Call::kWrite, ErrorCause::kIoError, 0,
     kDeviceIoError},
    {"cut refused", Step::kClose, true, Call::kTruncate, ErrorCause::kAccessDenied, 0,
     kPathFileAccessError},
    {"cut on a write-protected medium", Step::kClose, true, Call::kTruncate,
     ErrorCause::kReadOnlyMedium, 0, kPermissionDenied},
    {"device error at the cut", Step::kClose, true, Call::kTruncate, ErrorCause::kIoError, 0,
     kDeviceIoError},
    {"disk full reported at release", Step::kClose, true, Call::kClose, ErrorCause::kMediumFull, 0,
     kDiskFull},
    {"device error at release", Step::kClose, true, Call::kClose, ErrorCause::kIoError, 0,
     kDeviceIoError},
};

std::uint16_t run_step(const Case& c, MemoryFileSystem& fs, TextFile& files) {
  if (c.cause) {
    if (c.call == Call::kWrite && c.before > 0) {
      fs.fail(Call::kWrite, 1, ErrorCause::kNone, c.before);
      fs.fail(Call::kWrite, 2, *c.cause);
    } else if (c.call == Call::kRead && c.before > 0) {
      fs.fail(Call::kRead, 2, *c.cause);
    } else {
      fs.fail(c.call, 1, *c.cause);
    }
  }
  try {
    switch (c.step) {
      case Step::kOpenInput:
        files.open_input("f", 1, kSite);
        break;
      case Step::kOpenOutput:
        files.open_output("f", 1, kSite);
        break;
      case Step::kReadLine:
        files.open_input("f", 1, kSite);
        // Ends by the fault, or at the latest by the end of the file.
        for (;;) files.read_line(1, kSite);
      case Step::kPrintLine:
        files.open_output("f", 1, kSite);
        files.print_line(1, kLongLine, kSite);
        break;
      case Step::kClose:
        files.open_output("f", 1, kSite);
        files.print_line(1, kShortLine, kSite);
        files.close(1, kSite);
        break;
    }
  } catch (const RunError& error) {
    EXPECT_EQ(error.site.offset, kSite.offset) << c.condition;
    return error.number;
  }
  return 0;
}

TEST(FaultTextFileTest, EachHostErrorGivesItsNumberAndLeavesTheFileAsItWas) {
  for (const Case& c : kCases) {
    MemoryFileSystem fs;
    if (c.exists) fs.files["F"].bytes = c.step == Step::kReadLine ? kLines : kOld;
    TextFile files(fs);
    EXPECT_EQ(run_step(c, fs, files), c.failure) << c.condition;

    if (c.step == Step::kReadLine) {
      // A failed read leaves the file open for the end of the run to close.
      EXPECT_TRUE(files.is_open(1)) << c.condition;
      EXPECT_EQ(fs.open_handles(), 1) << c.condition;
      files.close_all(kSite);
      EXPECT_EQ(fs.open_handles(), 0) << c.condition;
      EXPECT_EQ(fs.files["F"].bytes, kLines) << c.condition;
      continue;
    }
    EXPECT_FALSE(files.is_open(1)) << c.condition;
    EXPECT_EQ(fs.open_handles(), 0) << c.condition;
    // The new contents take the old ones' place only when the file is
    // closed, so a failure anywhere before leaves the old file whole, and a
    // file that was not there is still missing.
    if (c.exists) {
      EXPECT_EQ(fs.files["F"].bytes, kOld) << c.condition;
    } else {
      EXPECT_FALSE(fs.files.count("F")) << c.condition;
    }
    if (c.call == Call::kWrite) {
      EXPECT_EQ(fs.calls(Call::kTruncate), 0) << c.condition;
    }
  }
}

TEST(FaultTextFileTest, NaturalRefusalsOfTheHost) {
  // A read-only file and a directory, as the host reports them.
  struct Entry {
    const char* condition;
    bool directory;
    bool read_only;
  } entries[] = {{"read-only file", false, true}, {"a directory", true, false}};
  for (const Entry& entry : entries) {
    MemoryFileSystem fs;
    fs.files["F"] = {kOld, entry.directory, entry.read_only};
    TextFile files(fs);
    Case c{entry.condition,     Step::kOpenOutput, true, Call::kOpenForWriting, kNatural, 0,
           kPathFileAccessError};
    EXPECT_EQ(run_step(c, fs, files), kPathFileAccessError) << entry.condition;
    EXPECT_FALSE(files.is_open(1)) << entry.condition;
    EXPECT_EQ(fs.files["F"].bytes, kOld) << entry.condition;
  }
}

TEST(FaultTextFileTest, CloseAllReleasesTheFailingFileAndKeepsTheRestForTheNextRound) {
  // Three files: a file read, and two written. The second written file
  // fails in each of the three ways closing can fail.
  struct CloseCase {
    const char* condition;
    Call call;
    ErrorCause cause;
    std::uint16_t failure;
  } cases[] = {
      {"last block", Call::kWrite, ErrorCause::kMediumFull, kDiskFull},
      {"cut", Call::kTruncate, ErrorCause::kIoError, kDeviceIoError},
      {"release", Call::kClose, ErrorCause::kIoError, kDeviceIoError},
  };
  for (const CloseCase& c : cases) {
    MemoryFileSystem fs;
    fs.files["READ"].bytes = "r\r\n";
    fs.files["B"].bytes = "old contents";
    TextFile files(fs);
    files.open_input("read", 1, kSite);
    files.read_line(1, kSite);
    files.open_output("a", 2, kSite);
    files.open_output("b", 3, kSite);
    files.open_output("c", 4, kSite);
    files.print_line(2, "a", kSite);
    files.print_line(3, "b", kSite);
    files.print_line(4, "c", kSite);
    // The read file has no block to write; only its release is counted.
    int nth = c.call == Call::kClose ? 3 : 2;
    fs.fail(c.call, nth, c.cause);

    try {
      files.close_all(kSite);
      ADD_FAILURE() << c.condition << ": close_all did not fail";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, c.failure) << c.condition;
    }
    EXPECT_FALSE(files.is_open(1)) << c.condition;
    EXPECT_FALSE(files.is_open(2)) << c.condition;
    EXPECT_FALSE(files.is_open(3)) << c.condition;
    EXPECT_TRUE(files.is_open(4)) << c.condition;
    EXPECT_EQ(fs.files["A"].bytes, "a\r\n") << c.condition;
    // The failing file keeps its old contents; the one not yet closed is
    // not there yet.
    EXPECT_EQ(fs.files["B"].bytes, "old contents") << c.condition;
    EXPECT_FALSE(fs.files.count("C")) << c.condition;

    // The end sequence goes round again and closes what is left.
    files.close_all(kSite);
    EXPECT_FALSE(files.any_open()) << c.condition;
    EXPECT_EQ(fs.open_handles(), 0) << c.condition;
    EXPECT_EQ(fs.files["C"].bytes, "c\r\n") << c.condition;
    EXPECT_EQ(fs.files["READ"].bytes, "r\r\n") << c.condition;
  }
}

}  // namespace
}  // namespace gagwire
