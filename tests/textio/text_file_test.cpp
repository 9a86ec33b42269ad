#include "textio/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/memory_file_system.h"
#include "textio/byte_scanner.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;
using Call = MemoryFileSystem::Call;

constexpr Site kSite{Module::kGagwire, 0x0042};

// How the bytes of a file reach the text-file service: the scanner that
// marks them and the most each read returns, in turn (none: whole blocks).
struct Reading {
  const ByteScanner* scanner = &widest_scanner();
  std::vector<std::size_t> read_limits;
};

std::string describe(const Reading& reading) {
  std::string text = reading.scanner->name;
  for (std::size_t limit : reading.read_limits) text += " " + std::to_string(limit);
  return text;
}

// Every scanner with every way of cutting `size` bytes into reads that
// matters here: whole blocks, one cut at each place, and reads of 1, 2, 3
// or 7 bytes throughout, so every byte meets a boundary on either side.
std::vector<Reading> every_reading(std::size_t size) {
  std::vector<Reading> readings;
  for (const ByteScanner& scanner : available_scanners()) {
    readings.push_back({&scanner, {}});
    for (std::size_t cut = 1; cut < size; ++cut) readings.push_back({&scanner, {cut, 1 << 20}});
    for (std::size_t limit : {1, 2, 3, 7}) readings.push_back({&scanner, {limit}});
  }
  return readings;
}

// How lines are taken: copied, or as views of the fetched bytes.
enum class Taking { kCopy, kView };

// Reads every line of `bytes` until the file's end, as the caller would.
std::vector<std::string> read_all(const std::string& bytes, const Reading& reading = {},
                                  Taking taking = Taking::kCopy) {
  MemoryFileSystem fs;
  fs.files["F.DAT"].bytes = bytes;
  fs.read_limits = reading.read_limits;
  TextFile files(fs, *reading.scanner);
  files.open_input("f.dat", 1, kSite);
  std::vector<std::string> lines;
  std::string room;
  for (;;) {
    try {
      if (taking == Taking::kCopy) {
        lines.push_back(files.read_line(1, kSite));
      } else {
        lines.emplace_back(files.read_line_view(1, room, kSite));
      }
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

struct LinesCase {
  std::string bytes;
  std::vector<std::string> lines;
};

std::vector<LinesCase> line_rule_cases() {
  using std::string_literals::operator""s;
  const std::string long_line(150, 'y');
  return {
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
      // A cut anywhere in these puts CR and LF, NUL or Ctrl-Z, or the
      // marker on either side of a read.
      {"ab\r\ncd\r\n\r\n", {"ab", "cd", ""}},
      {"a\0\0b\r\n\0\r\nc\x1A"
       "d\r\n"s,
       {"ab", "", "c"}},
      {"x\r\nJuM BoTaRi\r\nJuM BoTaRi", {"x", "JuM BoTaRi", "JuM BoTaRi"}},
      {"JuM\0 BoTa\0Ri\r\nJuM BoTaRi \r\n"s, {"JuM BoTaRi", "JuM BoTaRi "}},
      {"a\n\r\n\r\n\rb\r\r\n", {"a\n\r\n\r\n\rb", ""}},
      {"a\n\r\r\nb", {"a\n\r", "b"}},
      // Longer than the reads of a few bytes, and with line ends at the
      // last and first bytes of a word of marks.
      {long_line + "\r\n" + long_line.substr(0, 61) + "\r\n" + long_line.substr(0, 62) + "\r\nz",
       {long_line, long_line.substr(0, 61), long_line.substr(0, 62), "z"}},
  };
}

TEST(TextFileReadTest, LineRules) {
  for (const LinesCase& c : line_rule_cases()) {
    EXPECT_EQ(read_all(c.bytes), c.lines) << "bytes: " << c.bytes;
    EXPECT_EQ(read_all(c.bytes, {}, Taking::kView), c.lines) << "views, bytes: " << c.bytes;
  }
}

TEST(TextFileReadTest, LineRulesWithEveryScannerAndEveryCutIntoReads) {
  for (const LinesCase& c : line_rule_cases()) {
    for (const Reading& reading : every_reading(c.bytes.size())) {
      for (Taking taking : {Taking::kCopy, Taking::kView}) {
        ASSERT_EQ(read_all(c.bytes, reading, taking), c.lines)
            << "bytes: " << c.bytes << ", reading: " << describe(reading)
            << (taking == Taking::kView ? ", views" : "");
      }
    }
  }
}

// Goes through `bytes` with every way of passing over lines, in turn: runs
// of plain lines, a line skipped and compared with the marker, a line
// read; checks each against the lines read one by one, to the file's end.
void expect_skips_match_lines(const LinesCase& c, const Reading& reading) {
  const std::string marker = "JuM BoTaRi";
  const std::string what = "bytes: " + c.bytes + ", reading: " + describe(reading);
  MemoryFileSystem fs;
  fs.files["F"].bytes = c.bytes;
  fs.read_limits = reading.read_limits;
  TextFile files(fs, *reading.scanner);
  files.open_input("F", 1, kSite);
  std::size_t line = 0;
  for (std::uint64_t step = 0;; ++step) {
    const std::uint64_t count = step % 3;  // 0, 1 or 2 lines at most
    const std::uint64_t skipped = files.skip_plain_lines(1, count, marker);
    ASSERT_LE(skipped, count) << what;
    ASSERT_LE(line + skipped, c.lines.size()) << what;
    for (std::uint64_t k = 0; k < skipped; ++k, ++line)
      ASSERT_NE(c.lines[line], marker) << what << ": the marker passed as a plain line";
    try {
      if (step % 2 == 0) {
        bool equal = files.skip_line(1, marker, kSite);
        ASSERT_LT(line, c.lines.size()) << what;
        ASSERT_EQ(equal, c.lines[line] == marker) << what << ", line " << line;
      } else {
        std::string text = files.read_line(1, kSite);
        ASSERT_LT(line, c.lines.size()) << what;
        ASSERT_EQ(text, c.lines[line]) << what << ", line " << line;
      }
      ++line;
    } catch (const RunError& error) {
      ASSERT_EQ(error.number, kInputPastEndOfFile) << what;
      ASSERT_EQ(line, c.lines.size()) << what;
      ASSERT_EQ(files.skip_plain_lines(1, 5, marker), 0u) << what << ": at the end";
      return;
    }
  }
}

TEST(TextFileSkipTest, SkippingTakesTheLinesThatReadingTakes) {
  for (const LinesCase& c : line_rule_cases())
    for (const Reading& reading : every_reading(c.bytes.size())) {
      expect_skips_match_lines(c, reading);
      if (HasFatalFailure()) return;
    }
}

TEST(TextFileSkipTest, PlainLinesGoInOneRunUpToTheCountTheEndOfTheBlockOrTheMarker) {
  MemoryFileSystem fs;
  std::string bytes;
  for (int line = 0; line < 300; ++line) bytes += std::string(line % 70, 'j') + "\r\n";
  fs.files["F"].bytes = bytes + "JuM BoTaRi\r\nz\r\n";
  TextFile files(fs);
  files.open_input("F", 1, kSite);
  // Nothing fetched yet: nothing to skip, and nothing read to find out.
  EXPECT_EQ(files.skip_plain_lines(1, 1000, "JuM BoTaRi"), 0u);
  EXPECT_EQ(fs.calls(Call::kRead), 0);
  EXPECT_EQ(files.read_line(1, kSite), "");
  EXPECT_EQ(files.skip_plain_lines(1, 100, "JuM BoTaRi"), 100u);
  EXPECT_EQ(files.read_line(1, kSite), std::string(101 % 70, 'j'));
  EXPECT_EQ(files.skip_plain_lines(1, 1000, "JuM BoTaRi"), 198u);
  EXPECT_TRUE(files.skip_line(1, "JuM BoTaRi", kSite));
  EXPECT_EQ(files.skip_plain_lines(1, 1000, "JuM BoTaRi"), 1u);
  EXPECT_EQ(fs.calls(Call::kRead), 1);
  EXPECT_EQ(failure_of([&] { files.skip_line(1, kSite); }), kInputPastEndOfFile);
}

// Lines of plain text, `count` of them, each as long as the one before
// plus one from `first` on, so that their ends fall on every byte of a
// word of marks, the last and first bytes of a word among them.
std::string plain_lines(int count, int first = 0) {
  std::string lines;
  for (int line = 0; line < count; ++line) lines += std::string(first + line, 'p') + "\r\n";
  return lines;
}

// A run of plain lines ends right before the first line that needs the
// line rules, the marker or a line too long to read, wherever in a word of
// marks the run begins and wherever that line falls among the words that
// a scanner takes together, with every scanner, and never takes more
// lines than asked.
TEST(TextFileSkipTest, ARunOfPlainLinesEndsWhereTheFirstOtherLineBegins) {
  using std::string_literals::operator""s;
  const std::string as_long_as_marker = "JuM BoTaRx\r\n";
  // Enough plain lines behind each case for several words taken together,
  // none short enough for a CR to stand as far behind a LF as a line as
  // long as the marker puts it.
  const std::string more = plain_lines(40, 20);
  const struct {
    const char* name;
    std::string bytes;
    std::uint64_t plain;              // lines before the first that is not plain
    std::string text = "JuM BoTaRi";  // the line a run stops before
  } cases[] = {
      {"lines of every length to the end", plain_lines(140) + "z", 140},
      {"the marker", plain_lines(40, 20) + "JuM BoTaRi\r\n" + more, 40},
      {"lines as long as the marker",
       plain_lines(30, 1) + as_long_as_marker + as_long_as_marker + "JuM BoTaRi\r\n" + more, 32},
      {"short lines as long as the marker, in a word with others",
       "ab\r\n" + as_long_as_marker + "c\r\n" + as_long_as_marker + "JuM BoTaRi\r\n" + more, 4},
      {"a NUL", plain_lines(50, 20) + "a\0b\r\n"s + more, 50},
      {"a Ctrl-Z", plain_lines(50, 20) + "a\x1A" + "b\r\n" + more, 50},
      {"a CR alone", plain_lines(50, 20) + "a\r\r\n" + more, 50},
      {"a LF alone", plain_lines(50, 20) + "a\nb\r\n" + more, 50},
      {"a LF that begins a line", plain_lines(50, 20) + "\nb\r\n" + more, 50},
      {"a CR behind a LF", plain_lines(50, 20) + "a\n\rb\r\n" + more, 50},
      {"a CR LF cut by the end of the file", plain_lines(63) + "a\r", 63},
      {"the longest line", plain_lines(3) + std::string(TextFile::kMaxLine, 'l') + "\r\n" + more,
       44},
      {"a line too long", plain_lines(3) + std::string(TextFile::kMaxLine + 1, 'l') + "\r\n" + more,
       3},
      {"a text longer than a word",
       plain_lines(50, 20) + std::string(100, 'M') + "\r\n" + std::string(100, 'T') + "\r\n" + more,
       51, std::string(100, 'T')},
  };
  // After a first line of `lead` bytes and, where `extra` is given, a plain
  // line of that many bytes.
  auto skipped = [](const ByteScanner& scanner, const std::string& bytes, const std::string& text,
                    std::size_t lead, std::optional<std::size_t> extra, std::uint64_t count) {
    MemoryFileSystem fs;
    fs.files["F"].bytes =
        std::string(lead, 'x') + "\r\n" + (extra ? std::string(*extra, 'y') + "\r\n" : "") + bytes;
    TextFile files(fs, scanner);
    files.open_input("F", 1, kSite);
    files.skip_line(1, kSite);
    return files.skip_plain_lines(1, count, text);
  };
  const std::uint64_t counts[] = {0, 1, 2, 3, 31, 32, 33, 64, 1000};
  for (const ByteScanner& scanner : available_scanners()) {
    for (const auto& c : cases) {
      // The run begins at every byte of a word.
      for (std::size_t lead = 0; lead <= 64; ++lead) {
        for (std::uint64_t count : counts) {
          ASSERT_EQ(skipped(scanner, c.bytes, c.text, lead, std::nullopt, count),
                    std::min(count, c.plain))
              << scanner.name << ", " << c.name << ", lead " << lead << ", count " << count;
        }
      }
      // The case moves over every byte of nine words.
      for (std::size_t extra = 0; extra <= 9 * 64; ++extra) {
        ASSERT_EQ(skipped(scanner, c.bytes, c.text, 0, extra, 1000),
                  std::min<std::uint64_t>(1000, c.plain + 1))
            << scanner.name << ", " << c.name << ", extra " << extra;
      }
    }
  }
}

TEST(TextFileReadTest, LinesAcrossBlockBoundaries) {
  // A CR LF pair split by the 512-byte fetch, and a long line spanning
  // several blocks, read as if no boundary were there.
  std::string first(511, 'x');
  std::string second(1500, 'y');
  EXPECT_EQ(read_all(first + "\r\n" + second + "\r\nz"),
            (std::vector<std::string>{first, second, "z"}));
}

TEST(TextFileReadTest, LineLimit) {
  for (Taking taking : {Taking::kCopy, Taking::kView}) {
    const char* what = taking == Taking::kView ? "views" : "copies";
    EXPECT_EQ(read_all(std::string(32766, 'a') + "\r\n", {}, taking)[0].size(), 32766u) << what;
    // NUL bytes are dropped before they count.
    EXPECT_EQ(read_all(std::string(32766, 'a') + std::string(10, '\0'), {}, taking)[0].size(),
              32766u)
        << what;

    // Too long whether or not it lies whole in the fetched bytes with its
    // line end.
    for (const std::string& bytes : {std::string(32767, 'a'), std::string(32767, 'a') + "\r\n"}) {
      MemoryFileSystem fs;
      fs.files["F"].bytes = bytes;
      TextFile files(fs);
      files.open_input("F", 1, kSite);
      std::string room;
      EXPECT_EQ(failure_of([&] {
                  if (taking == Taking::kView) {
                    files.read_line_view(1, room, kSite);
                  } else {
                    files.read_line(1, kSite);
                  }
                }),
                kIllegalFunctionCall)
          << what << ", " << bytes.size() << " bytes";
    }
  }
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

TEST(TextFileSkipTest, SkippingKeepsTheLineLimit) {
  const std::string longest(TextFile::kMaxLine, 'a');
  const std::string nuls(10, '\0');
  for (const ByteScanner& scanner : available_scanners()) {
    for (const std::vector<std::size_t>& limits :
         std::vector<std::vector<std::size_t>>{{}, {4096}, {TextFile::kMaxLine, 1 << 20}, {1000}}) {
      const std::string what = std::string(scanner.name) + " " + std::to_string(limits.size());
      MemoryFileSystem fs;
      // The longest line, again with NUL bytes that do not count, then one
      // byte too long.
      fs.files["F"].bytes = longest + "\r\n" + longest + nuls + "\r\n" + longest + "b\r\nc\r\n";
      fs.read_limits = limits;
      TextFile files(fs, scanner);
      files.open_input("F", 1, kSite);
      files.skip_line(1, kSite);
      EXPECT_FALSE(files.skip_line(1, "JuM BoTaRi", kSite)) << what;
      EXPECT_EQ(files.skip_plain_lines(1, 5, "JuM BoTaRi"), 0u) << what;
      EXPECT_EQ(failure_of([&] { files.skip_line(1, kSite); }), kIllegalFunctionCall) << what;
    }
  }
  // Whole in one block, the longest line is plain and the next is not.
  MemoryFileSystem fs;
  fs.files["F"].bytes = "x\r\n" + longest + "\r\nc\r\n" + longest + "b\r\nd\r\n";
  TextFile files(fs);
  files.open_input("F", 1, kSite);
  EXPECT_EQ(files.read_line(1, kSite), "x");
  EXPECT_EQ(files.skip_plain_lines(1, 5, "JuM BoTaRi"), 2u);
  EXPECT_EQ(files.skip_plain_lines(1, 5, "JuM BoTaRi"), 0u);
  EXPECT_EQ(failure_of([&] { files.skip_line(1, "JuM BoTaRi", kSite); }), kIllegalFunctionCall);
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
