#include "textio/text_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;
using Call = MemoryFileSystem::Call;

constexpr Site kSite{Module::kGagwire, 0x0042};

// Reads every line of `bytes` until the file's end, as the caller would,
// with the host's reads cut to `read_limits` (see MemoryFileSystem).
std::vector<std::string> read_all(const std::string& bytes,
                                  std::vector<std::size_t> read_limits = {}) {
  MemoryFileSystem fs;
  fs.read_limits = std::move(read_limits);
  fs.files["F.DAT"].bytes = bytes;
  TextFile files(fs);
  files.open_input("f.dat", 1, kSite);
  std::vector<std::string> lines;
  for (;;) {
    try {
      lines.push_back(files.read_line(1, kSite));
    } catch (const RunError& error) {
      EXPECT_EQ(error.number, kInputPastEndOfFile);
      return lines;
    }
  }
}

std::uint16_t failure_of(auto&& operation) {
  try {
    operation();
  } catch (const RunError& error) {
    return error.number;
  }
  return 0;
}

TEST(TextFileReadTest, LineRules) {
  using std::string_literals::operator""s;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"3", {"3"}},
      {"a\r", {"a"}},
      {"", {}},
      {"\x1A"
       "abc\r\n",
       {}},
      {"ab\rcd\r\n", {"ab", "cd"}},
      {"a\nb\n", {"a\nb\n"}},
      {"a\n\rb\r\n", {"a\n\rb"}},
      {"a\r\r\n", {"a", ""}},
      {"a\r\n\nb\r\n", {"a", "\nb"}},
      {"ab\x1A"
       "cd\r\nef\r\n",
       {"ab"}},
      {"a\0b\r\n"s, {"ab"}},
      {"\0\0\0\r\n"s, {""}},
      {"a\n\n\rb\rc", {"a\n\n\rb", "c"}},
      {"a\n\r\rb", {"a\n\r", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"\xB3\xC4\xFF\r\n", {"\xB3\xC4\xFF"}},
      {std::string(300, 'x') + "\r\n" + std::string(20, 'y'),
       {std::string(300, 'x'), std::string(20, 'y')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_all(c.bytes), c.lines) << "bytes: " << c.bytes;
    // The host may hand the bytes over in pieces of any size: a boundary
    // between two reads at every place in the file (between a CR and its
    // LF, in front of a NUL or a Ctrl-Z, inside a run of LF bytes, inside
    // a long line) must read as if it were not there.
    EXPECT_EQ(read_all(c.bytes, {1}), c.lines) << "a byte at a time: " << c.bytes;
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(read_all(c.bytes, {cut, TextFile::kInputBlock}), c.lines)
          << "first read of " << cut << " bytes: " << c.bytes;
    }
  }
}

TEST(TextFileReadTest, LineLimit) {
  EXPECT_EQ(read_all(std::string(32766, 'a') + "\r\n")[0].size(), 32766u);
  // NUL bytes are dropped before they count.
  EXPECT_EQ(read_all(std::string(32766, 'a') + std::string(10, '\0'))[0].size(), 32766u);

  MemoryFileSystem fs;
  fs.files["F"].bytes = std::string(32767, 'a');
  TextFile files(fs);
  files.open_input("F", 1, kSite);
  EXPECT_EQ(failure_of([&] { files.read_line(1, kSite); }), kIllegalFunctionCall);
}

TEST(TextFileReadTest, EndStaysEndAfterCtrlZ) {
  MemoryFileSystem fs;
  fs.files["F"].bytes =
      "a\x1A"
      "b\r\n";
  TextFile files(fs);
  files.open_input("F", 1, kSite);
  EXPECT_EQ(files.read_line(1, kSite), "a");
  EXPECT_EQ(failure_of([&] { files.read_line(1, kSite); }), kInputPastEndOfFile);
  EXPECT_EQ(failure_of([&] { files.read_line(1, kSite); }), kInputPastEndOfFile);
}

TEST(TextFileOpenTest, NamesFoldedToCapitalsAndNothingCreatedOnRead) {
  MemoryFileSystem fs;
  TextFile files(fs);
  EXPECT_EQ(failure_of([&] { files.open_input("GagWire.Cnt", 1, kSite); }), kFileNotFound);
  EXPECT_TRUE(fs.files.empty());
  EXPECT_FALSE(files.is_open(1));

  files.open_output("GagWire.cnt", 1, kSite);
  files.print_line(1, "x", kSite);
  files.close(1, kSite);
  EXPECT_EQ(fs.files.at("GAGWIRE.CNT").bytes, "x\r\n");
}

TEST(TextFileWriteTest, ReplacesOldContentsOnlyAtClose) {
  MemoryFileSystem fs;
  fs.files["F"].bytes = std::string(2000, 'o');
  TextFile files(fs);
  files.open_output("F", 1, kSite);
  files.print_line(1, "new", kSite);
  // Nothing reaches the file before close, and the old contents stay.
  EXPECT_EQ(fs.files["F"].bytes, std::string(2000, 'o'));
  files.close(1, kSite);
  EXPECT_EQ(fs.files["F"].bytes, "new\r\n");
  EXPECT_EQ(fs.open_handles(), 0);
}

TEST(TextFileWriteTest, OpenedAndClosedWithNothingWrittenIsEmpty) {
  MemoryFileSystem fs;
  fs.files["F"].bytes = "old";
  TextFile files(fs);
  files.open_output("F", 1, kSite);
  files.close(1, kSite);
  EXPECT_EQ(fs.files["F"].bytes, "");
}

TEST(TextFileWriteTest, FullBlocksGoOutWhenTheNextByteNeedsRoom) {
  MemoryFileSystem fs;
  TextFile files(fs);
  files.open_output("F", 1, kSite);
  files.print_line(1, std::string(510, 'a'), kSite);  // exactly one full block
  EXPECT_TRUE(fs.writes.empty());
  files.print_line(1, std::string(600, 'b'), kSite);
  ASSERT_EQ(fs.writes.size(), 2u);
  EXPECT_EQ(fs.writes[0], (std::pair<std::uint64_t, std::size_t>{0, 512}));
  EXPECT_EQ(fs.writes[1], (std::pair<std::uint64_t, std::size_t>{512, 512}));
  files.close(1, kSite);
  EXPECT_EQ(fs.writes.back(), (std::pair<std::uint64_t, std::size_t>{1024, 90}));
  EXPECT_EQ(fs.files["F"].bytes, std::string(510, 'a') + "\r\n" + std::string(600, 'b') + "\r\n");
}

TEST(TextFileWriteTest, BytesWithMeaningForReadingAreWrittenUnchanged) {
  MemoryFileSystem fs;
  TextFile files(fs);
  files.open_output("F", 1, kSite);
  files.print_line(1, std::string("\r\n\0\x1A", 4), kSite);
  files.print_line(1, "", kSite);
  files.close(1, kSite);
  EXPECT_EQ(fs.files["F"].bytes, std::string("\r\n\0\x1A\r\n\r\n", 8));
}

TEST(TextFileWriteTest, ShortWritesAreContinued) {
  MemoryFileSystem fs;
  fs.fail(Call::kWrite, 1, ErrorCause::kNone, 3);
  TextFile files(fs);
  files.open_output("F", 1, kSite);
  files.print_line(1, "hello", kSite);
  files.close(1, kSite);
  EXPECT_EQ(fs.files["F"].bytes, "hello\r\n");
}

TEST(TextFileWriteTest, FailedBlockLeavesTheOldFileWholeAndTheFileClosed) {
  struct Case {
    ErrorCause cause;  // kNone: the write takes nothing
    std::uint16_t failure;
  } cases[] = {
      {ErrorCause::kMediumFull, kDiskFull},       {ErrorCause::kNone, kDiskFull},
      {ErrorCause::kIoError, kDeviceIoError},     {ErrorCause::kReadOnlyMedium, kPermissionDenied},
      {ErrorCause::kOther, kPathFileAccessError},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.files["F"].bytes = "0123456789";
    // The first write takes two bytes, the second fails.
    fs.fail(Call::kWrite, 1, ErrorCause::kNone, 2);
    fs.fail(Call::kWrite, 2, c.cause);
    TextFile files(fs);
    files.open_output("F", 1, kSite);
    files.print_line(1, "abcd", kSite);
    EXPECT_EQ(failure_of([&] { files.close(1, kSite); }), c.failure)
        << "cause " << static_cast<int>(c.cause);
    EXPECT_FALSE(files.is_open(1));
    EXPECT_EQ(fs.open_handles(), 0);
    EXPECT_EQ(fs.files["F"].bytes, "0123456789") << "cause " << static_cast<int>(c.cause);
    EXPECT_EQ(fs.calls(Call::kTruncate), 0);
  }
}

TEST(TextFileCloseTest, CloseAllGoesOnAfterAFailingFile) {
  MemoryFileSystem fs;
  fs.fail(Call::kWrite, 1, ErrorCause::kMediumFull);
  TextFile files(fs);
  files.open_output("A", 1, kSite);
  files.open_output("B", 2, kSite);
  files.print_line(1, "a", kSite);
  files.print_line(2, "b", kSite);
  EXPECT_EQ(failure_of([&] { files.close_all(kSite); }), kDiskFull);
  EXPECT_FALSE(files.is_open(1));
  EXPECT_TRUE(files.is_open(2));
  files.close_all(kSite);
  EXPECT_FALSE(files.any_open());
  EXPECT_EQ(fs.files["B"].bytes, "b\r\n");
  // Closing a free number does nothing.
  files.close(7, kSite);
}

// Using a number wrongly is a fault of the program: it is refused as such,
// never taken for a failure of the run or followed into freed memory.
TEST(TextFileTest, NumbersAreCheckedPreconditions) {
  MemoryFileSystem fs;
  fs.files["F"].bytes = "line\r\n";
  TextFile files(fs);
  EXPECT_THROW(files.read_line(1, kSite), std::logic_error);
  EXPECT_THROW(files.print_line(1, "x", kSite), std::logic_error);
  EXPECT_THROW(files.open_input("F", 0, kSite), std::logic_error);
  EXPECT_THROW(files.open_input("F", 256, kSite), std::logic_error);
  files.open_input("F", 1, kSite);
  // Opening onto a number in use neither leaks nor replaces the open file.
  EXPECT_THROW(files.open_output("G", 1, kSite), std::logic_error);
  EXPECT_EQ(fs.open_handles(), 1);
  EXPECT_EQ(files.read_line(1, kSite), "line");
  files.close(1, kSite);
  EXPECT_THROW(files.read_line(1, kSite), std::logic_error);
  EXPECT_EQ(fs.open_handles(), 0);
}

}  // namespace
}  // namespace gagwire
