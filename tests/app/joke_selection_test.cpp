/*
 * Checks how a counter value becomes a pair of lines from GAGWIRE.DAT, the end of the list or a
 * run error. A table of data, counter and expected result goes through select(), which calls
 * select_joke() on an in-memory file system, and then through expect_outcome(). The same table is
 * run with whole-block reads and again with each available scanner and with reads cut short, so
 * that a result depending on where a read ends would show. Separate tests cover failing reads, the
 * limits of a float counter and a missing file.
 */
#include "app/joke_selection.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "app/run_sites.h"
#include "tests/support/memory_file_system.h"
#include "textio/byte_scanner.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

// The line behind the marker must not be reached: counter 4 meets the marker where pair 4 would
// begin and has to stop there.
constexpr char kThreeJokes[] = "a1\r\na2\r\nb1\r\nb2\r\nc1\r\nc2\r\nJuM BoTaRi\r\nafter\r\n";

struct Outcome {
  Selection selection = Selection::kSelected;
  JokePair pair;
  std::uint16_t failure = 0;
  std::uint16_t failure_site = 0;
};

// The bytes of the data file reach the selection through `scanner`, in
// reads of at most `read_limits` bytes in turn (none: whole blocks).
Outcome select(const std::string& data, float counter,
               const ByteScanner& scanner = widest_scanner(),
               std::vector<std::size_t> read_limits = {}, int failing_read = 0) {
  MemoryFileSystem fs;
  fs.files["GAGWIRE.DAT"].bytes = data;
  fs.read_limits = std::move(read_limits);
  if (failing_read) fs.fail(MemoryFileSystem::Call::kRead, failing_read, ErrorCause::kIoError);
  TextFile files(fs, scanner);
  Outcome outcome;
  try {
    outcome.selection = select_joke(files, counter, outcome.pair);
    // File 1 stays open after a selection and after the end of the list alike, even for a counter
    // below 1 that yields no pair. A throw skips this check.
    EXPECT_TRUE(files.is_open(1));
  } catch (const RunError& error) {
    outcome.failure = error.number;
    outcome.failure_site = error.site.offset;
  }
  return outcome;
}

// The two lines count only for kSelected, and the site only where failure is not 0.
struct SelectionCase {
  std::string data;
  float counter;
  Selection selection;
  const char* first;
  const char* second;
  std::uint16_t failure;
  Site site;  // of the failure
};

constexpr Site kNoSite{Module::kGagwire, 0};

std::vector<SelectionCase> selection_cases() {
  using std::string_literals::operator""s;
  const auto kSelected = Selection::kSelected;
  const auto kEnd = Selection::kEndOfList;
  // One byte over the limit. The cases using it ask for pair 2 and put it in pair 1, so a line has
  // to be measured even when it is skipped.
  const std::string too_long(TextFile::kMaxLine + 1, 'x');
  // Pairs are taken while the count, going up from 1, is not above the counter: 2.5 ends on pair
  // 2, while 0.999 takes none and leaves both lines empty. In the case with odd line ends, a lone
  // LF stays inside its line and a lone CR ends one, so b1 and b2 make up pair 2 and counter 3
  // gives c1 and c2, the last without a line end. A NUL does not keep a line from matching the
  // marker, and byte 1A ends the data.
  return {
      {kThreeJokes, 1, kSelected, "a1", "a2", 0, kNoSite},
      {kThreeJokes, 3, kSelected, "c1", "c2", 0, kNoSite},
      {kThreeJokes, 2.5f, kSelected, "b1", "b2", 0, kNoSite},
      {kThreeJokes, 0, kSelected, "", "", 0, kNoSite},
      {kThreeJokes, -7, kSelected, "", "", 0, kNoSite},
      {kThreeJokes, 0.999f, kSelected, "", "", 0, kNoSite},
      // The marker counts only where a first line is expected.
      {"a1\r\nJuM BoTaRi\r\nJuM BoTaRi\r\n", 1, kSelected, "a1", "JuM BoTaRi", 0, kNoSite},
      {"a1\r\nJuM BoTaRi\r\nb1\r\nb2\r\nJuM BoTaRi\r\n", 2, kSelected, "b1", "b2", 0, kNoSite},
      {"a1\r\nJuM BoTaRi\r\nb1\r\nb2\r\nJuM BoTaRi\r\n", 3, kEnd, "", "", 0, kNoSite},
      {"  lead \r\n trail  \r\n", 1, kSelected, "  lead ", " trail  ", 0, kNoSite},
      {"JuM BoTaRi \r\nx\r\n", 1, kSelected, "JuM BoTaRi ", "x", 0, kNoSite},
      {"jum botari\r\nx\r\n", 1, kSelected, "jum botari", "x", 0, kNoSite},
      {"JuM BoTaRi \r\nx\r\nJuM\0 BoTaRi\r\n"s, 2, kEnd, "", "", 0, kNoSite},
      {"JuM BoTaRi \r\nx\r\nJuM\0 BoTaRi\r\n"s, 3, kEnd, "", "", 0, kNoSite},
      // Lines the skip cannot take as plain ones: LF alone, NUL, lone CR.
      {"a\n1\r\na\0"
       "2\r\nb1\rb2\r\nc1\r\nc2"s,
       3, kSelected, "c1", "c2", 0, kNoSite},
      {kThreeJokes, 4, kEnd, "", "", 0, kNoSite},
      {kThreeJokes, 1e30f, kEnd, "", "", 0, kNoSite},
      {"JuM BoTaRi\r\n", 1, kEnd, "", "", 0, kNoSite},
      // A list that ends early fails in the line it ends in, kept or not.
      {"a1\r\na2\r\n", 2, kSelected, "", "", kInputPastEndOfFile, site::kSelectFirstLine},
      {"a1\r\na2\r\n", 3, kSelected, "", "", kInputPastEndOfFile, site::kSelectFirstLine},
      {"a1\r\na2\r\nb1\r\n", 2, kSelected, "", "", kInputPastEndOfFile, site::kSelectSecondLine},
      {"a1\r\na2\r\nb1\r\n", 3, kSelected, "", "", kInputPastEndOfFile, site::kSelectSecondLine},
      {"a1\na2\nJuM BoTaRi\n", 1, kSelected, "", "", kInputPastEndOfFile, site::kSelectSecondLine},
      {"a1\r\na2\r\n\x1A"
       "b1\r\nb2\r\n",
       2, kSelected, "", "", kInputPastEndOfFile, site::kSelectFirstLine},
      {"a1\r\na2\x1A\r\nb1\r\nb2\r\n", 3, kSelected, "", "", kInputPastEndOfFile,
       site::kSelectFirstLine},
      {"", 1, kSelected, "", "", kInputPastEndOfFile, site::kSelectFirstLine},
      {too_long + "\r\na2\r\nb1\r\nb2\r\n", 2, kSelected, "", "", kIllegalFunctionCall,
       site::kSelectFirstLine},
      {"a1\r\n" + too_long + "\r\nb1\r\nb2\r\n", 2, kSelected, "", "", kIllegalFunctionCall,
       site::kSelectSecondLine},
  };
}

void expect_outcome(const SelectionCase& c, const Outcome& outcome, const std::string& what) {
  EXPECT_EQ(outcome.failure, c.failure) << what;
  if (c.failure) {
    EXPECT_EQ(outcome.failure_site, c.site.offset) << what;
    return;
  }
  EXPECT_EQ(outcome.selection, c.selection) << what;
  // At the end of the list the lines of the pair are left unchecked.
  if (c.selection == Selection::kSelected) {
    EXPECT_EQ(outcome.pair.first_line, c.first) << what;
    EXPECT_EQ(outcome.pair.second_line, c.second) << what;
  }
}

std::string describe(const SelectionCase& c) {
  return "counter " + std::to_string(c.counter) + ", data: " + c.data.substr(0, 60);
}

TEST(JokeSelectionTest, PairEndOfListOrFailureForCounter) {
  for (const SelectionCase& c : selection_cases())
    expect_outcome(c, select(c.data, c.counter), describe(c));
}

TEST(JokeSelectionTest, EveryScannerAndEveryCutIntoReadsSelectAlike) {
  for (const SelectionCase& c : selection_cases()) {
    if (c.data.size() > 200) continue;  // the long lines take their cuts below
    for (const ByteScanner& scanner : available_scanners()) {
      std::vector<std::vector<std::size_t>> cuttings = {{1}, {2}, {3}, {7}};
      // Puts the end of the first read between every two neighbouring bytes, such as the CR and LF
      // of one line end; the 8 bytes of two short lines get cuts 1 to 7. The second limit is
      // larger than these files, so it never cuts the rest.
      for (std::size_t cut = 1; cut < c.data.size(); ++cut) cuttings.push_back({cut, 1 << 20});
      for (const auto& limits : cuttings) {
        expect_outcome(
            c, select(c.data, c.counter, scanner, limits),
            describe(c) + ", " + scanner.name + ", first read " + std::to_string(limits[0]));
        if (HasFailure()) return;
      }
    }
  }
}

TEST(JokeSelectionTest, LongLinesAcrossReadsWithEveryScanner) {
  for (const SelectionCase& c : selection_cases()) {
    if (c.data.size() <= 200) continue;
    for (const ByteScanner& scanner : available_scanners())
      for (std::vector<std::size_t> limits :
           {std::vector<std::size_t>{512}, {4000, 1 << 20}, {10000}})
        expect_outcome(c, select(c.data, c.counter, scanner, limits),
                       describe(c) + ", " + scanner.name);
  }
}

TEST(JokeSelectionTest, AFailingReadWhileSkippingFailsAtTheSiteOfItsLine) {
  // Reads of four bytes, a line each: the first two while pair 1 is
  // skipped, the next two for the pair kept.
  const std::string data = "a1\r\na2\r\nb1\r\nb2\r\nJuM BoTaRi\r\n";
  struct Case {
    int failing_read;
    Site site;
  } cases[] = {{1, site::kSelectFirstLine},
               {2, site::kSelectSecondLine},
               {3, site::kSelectFirstLine},
               {4, site::kSelectSecondLine}};
  for (const Case& c : cases) {
    // Each line is 4 bytes with its CR LF, so read 3 brings b1, the first line of pair 2, and its
    // failure must carry the first-line site.
    Outcome outcome = select(data, 2, widest_scanner(), {4}, c.failing_read);
    EXPECT_EQ(outcome.failure, kDeviceIoError) << "read " << c.failing_read;
    EXPECT_EQ(outcome.failure_site, c.site.offset) << "read " << c.failing_read;
  }
}

TEST(JokeSelectionTest, TheBinary32CounterStopsCountingAt2To24) {
  // 2^24 pairs of empty lines, one of them not empty: past 2^24 - 1 the
  // counter of the loop no longer grows, so every pair is gone through and
  // the marker is met.
  constexpr std::size_t k2To24 = 16777216;
  std::string data;
  data.reserve(4 * k2To24 + 32);
  for (std::size_t pair = 1; pair <= k2To24; ++pair)
    data += pair == k2To24 - 1 ? "x\r\ny\r\n" : "\r\n\r\n";
  data += "JuM BoTaRi\r\n";
  // After pair 16777215 the count becomes 16777216, which is above the limit, so the loop ends
  // with x and y kept.
  Outcome last_counted = select(data, 16777215.0f);
  EXPECT_EQ(last_counted.selection, Selection::kSelected);
  EXPECT_EQ(last_counted.pair.first_line, "x");
  EXPECT_EQ(last_counted.pair.second_line, "y");
  // Here 16777216 + 1 rounds back to 16777216 in a float, so the count never passes the limit and
  // the loop reads on to the marker.
  EXPECT_EQ(select(data, 16777216.0f).selection, Selection::kEndOfList);
}

TEST(JokeSelectionTest, MissingDataFile) {
  // select() puts a data file in place every time, so this case needs a file system of its own.
  MemoryFileSystem fs;
  TextFile files(fs);
  JokePair pair;
  try {
    select_joke(files, 1, pair);
    FAIL();
  } catch (const RunError& error) {
    EXPECT_EQ(error.number, kFileNotFound);
  }
}

}  // namespace
}  // namespace gagwire
