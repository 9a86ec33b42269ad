// gagwire-admin check on small lists in memory, through the program's
// entry: which messages each fixture gives (line, kind and what it says)
// and the exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "admin/list/line_batch.h"
#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;
using namespace std::string_literals;

// What one message must be: "LINE: error" and a piece of its text.
struct Expected {
  // The line number and severity as messages() joins them, "3: error", or the severity alone,
  // "note", for a message on the whole file.
  std::string place;
  std::string says;
};

// The messages of `errors` for `file`, as "LINE: severity" and the text.
std::vector<std::pair<std::string, std::string>> messages(const std::string& errors,
                                                          const std::string& file) {
  std::vector<std::pair<std::string, std::string>> found;
  std::istringstream lines(errors);
  // Stops short of the colon, because the file name is followed either by ":12: error: text" or,
  // for the whole file, by ": error: text".
  const std::string prefix = "gagwire-admin: " + file;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << "not in the GNU form: " << line;
    std::string rest = line.substr(prefix.size());
    std::string place;
    // A digit right after the colon tells a line number from the blank that precedes a severity.
    // The cast keeps bytes above 0x7F from reaching isdigit() as negative values, which is
    // undefined.
    if (rest.rfind(":", 0) == 0 && rest.size() > 1 &&
        std::isdigit(static_cast<unsigned char>(rest[1]))) {
      // For ":12: error: text" the search finds index 3, so `place` becomes "12" and `rest`
      // shrinks to ": error: text", the shape a message without a line number has from the start.
      const std::size_t end = rest.find(": ", 1);
      place = rest.substr(1, end - 1);
      rest = rest.substr(end);
    }
    // ": error: text"
    const std::size_t kind_end = rest.find(": ", 2);
    // The search began at 2 to skip the leading ": ". In ": error: text" it finds 7, which gives
    // "error" here and "text" below; after a line number the place reads "12: error".
    place += (place.empty() ? "" : ": ") + rest.substr(2, kind_end - 2);
    found.emplace_back(place, rest.substr(kind_end + 2));
  }
  return found;
}

// Holds the program's error output against the whole expected list: the same number of messages in
// the same order, each place exactly and each text in part. An unexpected message fails the case
// as surely as a lacking one.
void expect_messages(const AdminResult& result, const std::string& file,
                     const std::vector<Expected>& expected, const std::string& name) {
  const auto found = messages(result.errors, file);
  // A failure here leaves only this function, so the caller's loop goes on with its next case, and
  // the loop below cannot index past the end of `found`.
  ASSERT_EQ(found.size(), expected.size()) << name << ":\n" << result.errors;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i].first, expected[i].place) << name << ", message " << i << ":\n"
                                                 << result.errors;
    EXPECT_NE(found[i].second.find(expected[i].says), std::string::npos)
        << name << ", message " << i << " lacks \"" << expected[i].says << "\":\n"
        << result.errors;
  }
}

// Runs the program on a file system that holds LIST.DAT and nothing else, so `args` must name that
// file. The name differs from the board's own GAGWIRE.DAT, which keeps messages about the counter
// out of these cases.
AdminResult check(const std::string& list, std::vector<std::string> args = {"check", "LIST.DAT"}) {
  MemoryFileSystem files;
  files.files["LIST.DAT"].bytes = list;
  return testing::run_admin_on(files, args);
}

// The marker as the check accepts it, in this letter case and without blanks around it; cases
// below that change either get a message.
constexpr char kEnd[] = "JuM BoTaRi\r\n";

// Gives an empty string for `times` of 0 or less. "Abc" 100 times has 300 bytes and "a B c" 100
// times has 500, yet both are the same text once letter case and blanks are dropped.
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

TEST(CheckCommandTest, EachRuleNamesItsLine) {
  const std::string long_line(75, 'x');
  struct Case {
    const char* name;
    std::string list;
    // Listed in the order they are printed. A note follows the message it explains, whatever its
    // own line: the empty line's "3: note" comes after "6: error".
    std::vector<Expected> messages;
    // 1 as soon as a case has one error, 0 when it has warnings alone, since these runs go without
    // --strict.
    int status;
  } cases[] = {
      {"a clean list", "Why?\r\nBecause.\r\n" + std::string(kEnd), {}, 0},
      {"LF line ends only",
       "Q1\nA1\nQ2\nA2\nJuM BoTaRi\n",
       {{"1: error", "no CR in the file"},
        {"1: note", "gagwire-admin import --format=list LIST.DAT -o LIST.DAT"}},
       1},
      {"one line ended by LF alone shifts the pairing",
       "Q1\r\nA1\nQ2\r\nA2\r\n" + std::string(kEnd),
       {{"2: error", "line 2 ends with LF alone"},
        {"5: error", "where joke 2's second line is due"},
        {"5: note", "one line too many or too few"},
        {"note", "gagwire-admin import"}},
       1},
      {"an empty line between jokes",
       "Q1?\r\nA1\r\n\r\nQ2?\r\nA2\r\n" + std::string(kEnd),
       {{"3: warning", "joke 2's first line is empty"},
        {"6: error", "where joke 3's second line is due"},
        {"3: note", "an empty line between jokes"}},
       1},
      {"a joke without its second line",
       "Q1?\r\nA1\r\nQ2?\r\nQ3?\r\nA3\r\n" + std::string(kEnd),
       {{"6: error", "where joke 3's second line is due"},
        {"4: note", "joke 2's second line ends with \"?\""}},
       1},
      {"text saved in Windows code page 1252",
       "Why not the cr\xE8me br\xFBl\xE9"
       "e?\r\nYou don\x92t want it \x96 again\x85\r\n" +
           std::string(kEnd),
       {{"1: warning",
         "the bytes above 0x7F read as Windows code page 1252 rather than as the board's code "
         "page 437: the board shows \"crΦme\" where \"crème\" was written; convert the file "
         "with: gagwire-admin import --from=CP1252 --format=list LIST.DAT -o LIST.DAT"}},
       0},
      {"code page 437 letters and frames",
       "Caf\x82 \xC9\xCD\xBB\r\n\x85 la "
       "cr\x8Ame\r\nGar\x87on?\r\nOui.\r\n" +
           std::string(kEnd),
       {},
       0},
      {"no marker", "Q1\r\nA1\r\nQ2\r\nA2\r\n", {{"4: error", "no end-of-list marker"}}, 1},
      {"no marker and an odd number of lines",
       "Q1\r\nA1\r\nQ2\r\n",
       {{"3: error", "no end-of-list marker"}, {"3: note", "has no second line"}},
       1},
      {"marker with a trailing blank",
       "Q1\r\nA1\r\nJuM BoTaRi \r\n",
       {{"3: error", "is not the end-of-list marker \"JuM BoTaRi\" (a trailing blank)"}},
       1},
      {"marker in other letter case",
       "Q1\r\nA1\r\njum botari\r\n",
       {{"3: error", "(other letter case)"}},
       1},
      {"a marker look-alike before the real marker",
       "Q1\r\n JuM BoTaRi\r\n" + std::string(kEnd),
       {{"2: warning",
         "looks like the end-of-list marker \"JuM BoTaRi\" but is not (a leading blank)"}},
       0},
      {"the marker's text as a second line, the real marker after it",
       "Q1\r\nJuM BoTaRi\r\n" + std::string(kEnd),
       {{"2: warning", "counts only where a first line is due"}},
       0},
      {"text after the marker",
       "Q\r\nA\r\n" + std::string(kEnd) + "\r\nmore\r\nstuff\r\n",
       {{"5: warning", "2 lines after the end-of-list marker are never read"}},
       0},
      {"a Ctrl-Z before the marker",
       "Q1\r\nA1\r\n\x1AQ2\r\nA2\r\n" + std::string(kEnd),
       {{"3: error", "a Ctrl-Z byte ends the file here"}},
       1},
      {"a Ctrl-Z inside a line",
       "Q1\r\nA1\r\nQ2\x1A\r\nA2\r\n",
       {{"3: error", "a Ctrl-Z byte ends the file here"}},
       1},
      {"a Ctrl-Z after the marker", "Q\r\nA\r\n" + std::string(kEnd) + "\x1A", {}, 0},
      {"an empty file", "", {{"1: error", "the file is empty"}}, 1},
      {"a Ctrl-Z at the start", "\x1A", {{"1: error", "begins with a Ctrl-Z byte"}}, 1},
      {"a list without jokes",
       kEnd,
       {{"1: error",
         "the list holds no joke: its first line is the end-of-list marker, and "
         "every run fails with \"Input past end of file\""}},
       1},
      {"the same joke twice, letter case and blanks aside",
       "Q one\r\nA\r\nQ two\r\nB\r\nq  ONE\r\nA\r\n"s + kEnd,
       {{"5: warning", "joke 3 (lines 5-6) is the same as joke 1 (lines 1-2)"}},
       0},
      {"the same long joke twice, its blanks in other places",
       repeated("Abc", 100) + "\r\nA\r\nQ\r\nB\r\n" + repeated("a B c", 100) + "\r\nA\r\n" + kEnd,
       {{"1: error", "300 bytes long"},
        {"1: warning", "300 columns wide"},
        {"5: error", "500 bytes long"},
        {"5: warning", "500 columns wide"},
        {"5: warning", "joke 3 (lines 5-6) is the same as joke 1 (lines 1-2)"}},
       1},
      {"blanks at a line's end move its text off the centre",
       "Q   \r\n  A\r\n x \r\n B  \r\n"s + kEnd,
       {{"1: warning",
         "joke 1's first line has 0 blanks at its start and 3 at its end: its box "
         "centres them with the text, which stands 1 column left of the centre"},
        {"2: warning", "which stands 1 column right of the centre"}},
       0},
      {"a line of 75 bytes",
       long_line + "\r\n" + std::string(74, 'y') + "\r\n" + kEnd,
       {{"1: error", "joke 1's first line is 75 bytes long"}},
       1},
      {"a line wider than a caller's screen",
       "Q\r\n" + std::string(81, 'w') + "\r\n" + kEnd,
       {{"2: error", "81 bytes long"}, {"2: warning", "81 columns wide in GAGWIRE.PCB"}},
       1},
      {"blanks around a first line are trimmed in the display file",
       std::string(4, ' ') + std::string(78, 'w') + std::string(4, ' ') + "\r\nA\r\n" + kEnd,
       {{"1: error", "86 bytes long"}},
       1},
      {"a first line too long for the display file",
       std::string(32756, 'x') + "\r\nA\r\n" + kEnd,
       {{"1: error", "32756 bytes long"},
        {"1: error", "too long to be written into GAGWIRE.PCB"},
        {"1: warning", "32756 columns wide"}},
       1},
      {"a second line just short of it",
       "Q\r\n" + std::string(32759, 'x') + "\r\n" + kEnd,
       {{"2: error", "32759 bytes long"}, {"2: warning", "32759 columns wide"}},
       1},
      {"UTF-8 text",
       "Caf\xC3\xA9 \xE2\x80\x94 open\r\nA\r\n" + std::string(kEnd),
       {{"1: error", "\"é\" as \"├⌐\", \"—\" as \"ΓÇö\""}},
       1},
      {"code page 437 letters are no UTF-8", "Caf\x82\r\n\x8Atre\r\n" + std::string(kEnd), {}, 0},
      {"control bytes and a tab",
       "Q\x0C\x07\r\nA\tB\r\n" + std::string(kEnd),
       {{"1: error", "0x07, which rings the bell"},
        {"1: error", "0x0C, which clears the whole screen"},
        {"2: warning", "holds a tab"}},
       1},
      {"NUL bytes", "Q\0\0x\r\nA\r\n"s + kEnd, {{"1: warning", "holds 2 NUL bytes"}}, 0},
      {"the board's @ codes",
       "Q @X1Fwhite\r\nHi @USER@!\r\n" + std::string(kEnd),
       {{"1: warning",
         "\"@X1F\", a colour code of the board: in GAGWIRE.PCB the rest of the line "
         "shows in white on blue"},
        {"2: warning", "\"@USER@\", which the board may take for one of its @ codes"}},
       0},
      {"a blinking colour",
       "Q @X9E\r\nA\r\n" + std::string(kEnd),
       {{"1: warning", "blinking yellow on blue"}},
       0},
      {"empty and blank joke lines",
       "\r\n   \r\n" + std::string(kEnd),
       {{"1: warning", "is empty"}, {"2: warning", "holds only blanks"}},
       0},
      {"a no-break space byte",
       "Q\xFF\r\nA\r\n" + std::string(kEnd),
       {{"1: warning", "the byte 0xFF"}},
       0},
  };
  for (const Case& c : cases) {
    const AdminResult result = check(c.list);
    expect_messages(result, "LIST.DAT", c.messages, c.name);
    EXPECT_EQ(result.status, c.status) << c.name;
  }
}

// All the lines go into a single list, and one run must report them in order. expect_messages()
// also catches a message too many, so the plain letters and the answers must stay silent.
TEST(CheckCommandTest, NoByteARuleActsOnPassesUnseenWhereverItStands) {
  // Lines of a long list are passed over eight bytes at a time when they
  // hold nothing to report: each byte that a rule acts on, at each place
  // in and around those eight.
  struct Byte {
    char byte;
    const char* says;
  } bytes[] = {{'\x07', "rings the bell"},
               {'\x1F', "moves the cursor"},
               {'\x7F', "0x7F"},
               {'\xFF', "the byte 0xFF"},
               {'\t', "holds a tab"}};
  std::string list;
  std::vector<Expected> expected;
  int line = 1;
  for (const Byte& b : bytes) {
    // Twenty places cover two whole groups of eight and the four bytes after them.
    for (std::size_t at = 0; at < 20; ++at) {
      // Last in a line of its length, and inside longer ones.
      for (std::size_t length : {at + 1, std::max<std::size_t>(at + 1, 7), std::size_t{20}}) {
        std::string text(length, 'x');
        text[at] = b.byte;
        // The line number in the second line makes each joke unique. Without it, equal first lines
        // would be reported as duplicates: at 6 the three lengths are 7, 7 and 20, so the same
        // text comes twice.
        list += text + "\r\nA" + std::to_string(line) + "\r\n";
        expected.push_back(
            {std::to_string(line) + (b.byte == '\t' || b.byte == '\xFF' ? ": warning" : ": error"),
             b.says});
        // The first 0xFF between two letters reads as Windows' "ÿ", and
        // the list is named for it.
        if (b.byte == '\xFF' && at == 1 && length == 7) {
          // At 0 no letter stands before the byte, and at 1 with length 2 none stands after it, so
          // length 7 is the first case with both. The message is expected once for the whole list,
          // right after that line's own warning.
          expected.push_back({std::to_string(line) + ": warning",
                              "read as Windows code page 1252 rather than as the board's"});
        }
        line += 2;
      }
    }
  }
  for (std::size_t blanks = 1; blanks < 20; ++blanks) {
    list += std::string(blanks, ' ') + "\r\nB" + std::to_string(line) + "\r\n";
    expected.push_back({std::to_string(line) + ": warning", "holds only blanks"});
    line += 2;
  }
  // The longest line its box shows, and one byte more.
  list += std::string(74, 'y') + "\r\n" + std::string(75, 'y') + "\r\n";
  // By now 319 jokes have gone in, 300 with a byte and 19 of blanks, so `line` is 639. The 74-byte
  // line stands there without a message, the 75-byte one on 640.
  expected.push_back({std::to_string(line + 1) + ": error", "75 bytes long"});
  // --all is needed because the list gives 321 messages and the program shows 100 without it.
  expect_messages(check(list + kEnd, {"check", "--all", "LIST.DAT"}), "LIST.DAT", expected,
                  "bytes in every place");
}

TEST(CheckCommandTest, DuplicatesInALongList) {
  // Long enough that the jokes' hashes are split into groups; each later
  // copy names the first joke like it.
  std::vector<std::string> jokes;
  for (int k = 1; k <= 20000; ++k)
    jokes.push_back("Joke " + std::to_string(k) + "?\r\nAnswer " + std::to_string(k) + ".\r\n");
  jokes[17000 - 1] = "JOKE 3 ?\r\nanswer 3.\r\n";
  // An exact copy of joke 3, which must be reported against joke 3 and not against the nearer copy
  // at 17000.
  jokes[18000 - 1] = jokes[3 - 1];
  // Blanks inside a word count as little as those between words: both lines equal joke 5's once
  // blanks are dropped.
  jokes[19000 - 1] = "Jo ke 5?\r\nAnswer 5 .\r\n";
  std::string list;
  for (const std::string& joke : jokes) list += joke;
  expect_messages(
      check(list + kEnd), "LIST.DAT",
      {{"33999: warning", "joke 17000 (lines 33999-34000) is the same as joke 3 (lines 5-6)"},
       {"35999: warning", "joke 18000 (lines 35999-36000) is the same as joke 3 (lines 5-6)"},
       {"37999: warning", "joke 19000 (lines 37999-38000) is the same as joke 5 (lines 9-10)"}},
      "20,000 jokes");
}

// A list long enough to be read in several batches on several threads,
// with what only the rest of the list decides: the marker's text where a
// second line is due, a line like the marker, NUL bytes, the same joke
// twice, each told as in a short list, and a mistake after all of them.
TEST(CheckCommandTest, WhatTheRestOfTheListDecidesInALongList) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 20000; ++k) {
    lines.push_back("Joke " + std::to_string(k) + "?");
    lines.push_back("Answer " + std::to_string(k) + ".");
  }
  lines[2 * 3000 - 1] = "JuM BoTaRi";
  lines[2 * 5000 - 2] = "jum botari";
  // The length is given because a string built from the literal alone would stop at the NUL and
  // keep "Joke". The eleven bytes are "Joke", the NUL, a blank and "7000?"; the blank also keeps
  // the digits out of the octal escape.
  lines[2 * 7000 - 2] = std::string("Joke\0 7000?", 11);
  lines[2 * 9000 - 2] = "JOKE 10 ?";
  lines[2 * 9000 - 1] = "Answer 10.";
  lines[2 * 12000 - 2] = "Joke\t12000?";
  std::string list;
  for (const std::string& line : lines) list += line + "\r\n";
  const std::vector<Expected> common = {
      {"13999: warning", "joke 7000's first line holds 1 NUL byte"},
      {"17999: warning", "joke 9000 (lines 17999-18000) is the same as joke 10 (lines 19-20)"},
      {"23999: warning", "joke 12000's first line holds a tab"}};
  auto with = [&](std::vector<Expected> first, std::vector<Expected> last) {
    first.insert(first.end(), common.begin(), common.end());
    first.insert(first.end(), last.begin(), last.end());
    return first;
  };
  const struct {
    const char* name;
    std::string list;
    std::vector<Expected> messages;
  } cases[] = {
      {"with its marker", list + kEnd,
       with({{"6000: warning", "joke 3000's second line is the end-of-list marker's text"},
             {"9999: warning", "joke 5000's first line looks like the end-of-list marker"}},
            {})},
      {"without a marker", list,
       with({{"6000: error", "the end-of-list marker stands where joke 3000's second line is due"},
             {"6000: note", "a joke before it has one line too many or too few"},
             {"9999: warning", "joke 5000's first line looks like the end-of-list marker"}},
            {})},
      {"without a marker or one out of turn",
       list.substr(0, list.find("JuM BoTaRi")) + "A3000" +
           list.substr(list.find("JuM BoTaRi") + 10),
       with({{"9999: error", "\"jum botari\" is not the end-of-list marker"}}, {})},
  };
  for (const auto& c : cases) {
    const AdminResult result = check(c.list);
    expect_messages(result, "LIST.DAT", c.messages, c.name);
  }
}

// A list short enough to be looked at on the thread that reads it, and the
// same list with more jokes after it, which go to threads of their own,
// the next run carried out beside their reading: the same messages in the
// same order, and the same word on the next run, with the counter fine,
// missing, below 1 and one the run cannot write.
TEST(CheckCommandTest, ALongListIsToldAsTheShortOneItBeginsWith) {
  const std::string start =
      "Joke\t1?\r\nAnswer 1.\r\n"s + "Joke 2?\r\nAnswer\n2.\r\n" + "JOKE 1?\r\nanswer 1.\r\n";
  // Two batches' lines at least.
  const auto jokes = static_cast<int>(admin::LineBatch::kFullLines);
  std::string more;
  for (int k = 4; k <= jokes; ++k)
    more += "Joke " + std::to_string(k) + "?\r\nAnswer " + std::to_string(k) + ".\r\n";
  const struct {
    const char* name;
    const char* counter;  // nothing: no counter file
    bool writable;
  } cases[] = {
      {"a counter", " 3 \r\n", true},
      {"no counter", nullptr, true},
      {"a counter below 1", "-1 \r\n", true},
      {"a counter the run cannot write", " 2 \r\n", false},
  };
  for (const auto& c : cases) {
    std::vector<AdminResult> results;
    for (const std::string& list : {start + kEnd, start + more + kEnd}) {
      MemoryFileSystem files;
      files.files["GAGWIRE.DAT"].bytes = list;
      // The entry's second value makes it a directory and its third takes away the right to write,
      // so `writable` goes in negated.
      if (c.counter) files.files["GAGWIRE.CNT"] = {c.counter, false, !c.writable};
      results.push_back(testing::run_admin_on(files, {"check"}));
    }
    // The messages must match byte for byte: the added jokes give none, and each line that has one
    // bears the same number in both lists.
    EXPECT_EQ(results[0].errors, results[1].errors) << c.name;
    EXPECT_EQ(results[0].status, results[1].status) << c.name;
    // Only the number of jokes and the marker's line tell them apart.
    std::string long_output = results[1].output;
    const std::string count = std::to_string(jokes);
    // Each pair turns one number of the long output into the short one's. With three jokes the
    // marker's line is 2 * 3 + 2 = 8, one more than usual for the LF in joke 2.
    for (const auto& [in_long, in_short] :
         {std::pair<std::string, std::string>{count + " jokes", "3 jokes"},
          {"line " + std::to_string(2 * jokes + 2), "line 8"},
          {"of " + count, "of 3"}}) {
      // A piece may be absent, as "of N" is when the next run shows no joke; then nothing is
      // replaced.
      if (const std::size_t at = long_output.find(in_long); at != std::string::npos)
        long_output.replace(at, in_long.size(), in_short);
    }
    EXPECT_EQ(results[0].output, long_output) << c.name;
  }
}

// Every copy of one joke is told, exactly as the short list of the first
// test tells one, however many there are; the messages past the first 100
// are counted, and every one of them still counts.
TEST(CheckCommandTest, ManyCopiesOfOneJoke) {
  const int copies = 40000;
  std::string list;
  // Two spellings of one joke, the first of them for every third copy and so for joke 1. The
  // single blank before "a" gives no message of its own about centring.
  for (int k = 0; k < copies; ++k) list += k % 3 == 0 ? "Q  one\r\nA\r\n" : "q ONE\r\n a\r\n";
  list += kEnd;
  std::vector<Expected> every;
  // Starts at 2 because joke 1 is the one the others are compared with, which leaves 39,999
  // messages for 40,000 copies.
  for (int k = 2; k <= copies; ++k) {
    const std::string at = std::to_string(2 * k - 1);
    every.push_back({at + ": warning", "joke " + std::to_string(k) + " (lines " + at + "-" +
                                           std::to_string(2 * k) +
                                           ") is the same as joke 1 (lines 1-2), letter case and "
                                           "blanks aside"});
  }
  const AdminResult all = check(list, {"check", "--all", "LIST.DAT"});
  expect_messages(all, "LIST.DAT", every, "every copy");
  EXPECT_EQ(all.output,
            "LIST.DAT: 40000 jokes, end-of-list marker on line 80001: 39999 warnings\n");

  const AdminResult limited = check(list, {"check", "--strict", "LIST.DAT"});
  // The first hundred are jokes 2 to 101. That leaves 39,999 - 100 = 39,899 for the closing note,
  // which names no line.
  std::vector<Expected> first(every.begin(), every.begin() + 100);
  first.push_back({"note", "and 39899 more messages (39899 warnings), not shown: --all shows"});
  expect_messages(limited, "LIST.DAT", first, "the first hundred");
  EXPECT_EQ(limited.output, all.output);
  // The list has warnings alone; --strict makes that a failure.
  EXPECT_EQ(limited.status, 1);
}

// A message past the limit is counted with its severity and its notes
// are left out with it; a note on the whole file still shows.
TEST(CheckCommandTest, MessagesPastTheLimit) {
  std::string list;
  for (int k = 1; k <= 120; ++k) list += "Q\t" + std::to_string(k) + "\r\nA\r\n";
  list += "Q\nx\r\nA\r\nQ\r\n";
  std::vector<Expected> expected;
  for (int k = 1; k <= 100; ++k)
    expected.push_back({std::to_string(2 * k - 1) + ": warning", "holds a tab"});
  // The hint to convert belongs to the whole file, so it is shown although the error that calls
  // for it is not.
  expected.push_back({"note", "convert the file with: gagwire-admin import"});
  expected.push_back({"note", "and 22 more messages (2 errors, 20 warnings), not shown"});
  const AdminResult result = check(list);
  expect_messages(result, "LIST.DAT", expected, "past the limit");
  // The lone "Q" at the end is no joke without its second line, hence 121 and not 122.
  EXPECT_EQ(result.output,
            "LIST.DAT: 121 jokes and no end-of-list marker: 2 errors, 120 warnings\n");
  EXPECT_EQ(result.status, 1);
}

TEST(CheckCommandTest, SummaryAndStrictness) {
  AdminResult clean = check("Q1\r\nA1\r\nQ2\r\nA2\r\n" + std::string(kEnd));
  EXPECT_EQ(clean.output, "LIST.DAT: 2 jokes, end-of-list marker on line 5: no problems\n");

  const std::string warned = "Q\tx\r\nA\r\n" + std::string(kEnd);
  AdminResult lenient = check(warned);
  EXPECT_EQ(lenient.status, 0);
  EXPECT_EQ(lenient.output, "LIST.DAT: 1 joke, end-of-list marker on line 3: 1 warning\n");
  EXPECT_EQ(check(warned, {"check", "--strict", "LIST.DAT"}).status, 1);

  AdminResult broken = check("Q1\r\nA1\r\nQ2\r\n");
  EXPECT_EQ(broken.output, "LIST.DAT: 1 joke and no end-of-list marker: 1 error\n");
}

TEST(CheckCommandTest, LinesAreNumberedAsAnEditorShowsThem) {
  // Lines 2-4 of an editor are one line to the board; what follows is
  // still named by the editor's numbers.
  AdminResult result = check("Q1\r\nA1\nx\ny\r\nQ2\r\n" + std::string(81, 'w') + "\r\n" + kEnd);
  expect_messages(
      result, "LIST.DAT",
      {{"2: error", "lines 2-3 end with LF alone, without CR: the board reads lines 2-4"},
       {"6: error", "joke 2's second line is 81 bytes long"},
       {"6: warning", "81 columns wide"},
       {"note", "gagwire-admin import"}},
      "LF inside a line");
}

TEST(CheckCommandTest, ConversionHintCanBePastedAsItStands) {
  // `word` is `path` as a POSIX shell needs it. A plain path stays bare. Single quotes keep blanks
  // together and stop $(rm x) from being run; a quote inside the name closes the quoting, adds an
  // escaped quote and opens it again. A leading "-" gets "./" before it so that no program takes
  // the name for an option.
  struct Case {
    const char* path;
    const char* word;
  } cases[] = {
      {"jokes/LIST.DAT", "jokes/LIST.DAT"},
      {"it's here.dat", "'it'\\''s here.dat'"},
      {"-list.dat", "./-list.dat"},
      {"$(rm x).dat", "'$(rm x).dat'"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files[c.path].bytes = "Q\nA\nJuM BoTaRi\n";
    // "--" ends the options, so that "-list.dat" is taken as a path.
    const AdminResult result = testing::run_admin_on(files, {"check", "--", c.path});
    // The path stands twice, as input and as output, and the newline shows that nothing follows it
    // in the command.
    const std::string hint =
        std::string("gagwire-admin import --format=list ") + c.word + " -o " + c.word + "\n";
    EXPECT_NE(result.errors.find(hint), std::string::npos) << c.path << ":\n" << result.errors;
  }
}

TEST(CheckCommandTest, MissingFileFails) {
  MemoryFileSystem files;
  AdminResult result = testing::run_admin_on(files, {"check", "NONE.DAT"});
  EXPECT_EQ(result.status, 1);
  // The host's own text follows, as the real program's test shows.
  EXPECT_EQ(result.errors.rfind("gagwire-admin: NONE.DAT: error: cannot open the file: ", 0), 0u)
      << result.errors;
  EXPECT_EQ(result.output, "");
}

// The counter is checked beside the board's own list, and told as the next
// run will take it.
TEST(CheckCommandTest, CounterRules) {
  const std::string list = "Q1\r\nA1\r\nQ2\r\nA2\r\nQ3\r\nA3\r\n" + std::string(kEnd);
  // A counter one past the last joke, 4 in a list of 3, starts the list again without a message,
  // while 9 gets a warning. Each run adds one: 2.5 becomes 3.5, and -2 goes through -2, -1 and 0,
  // which are the next run and "the 2 runs after it", before a joke is selected again.
  struct Case {
    const char* counter;
    std::vector<Expected> messages;
    const char* summary;
    int status;
  } cases[] = {
      {" 2 \r\n", {}, "the next run shows joke 2 of 3 (lines 3-4)", 0},
      {"4", {}, "the next run shows joke 1 of 3 (lines 1-2), starting the list again", 0},
      {"9\n",
       {{"1: warning", "the counter 9 is past the last joke (3)"}},
       "the next run shows joke 1 of 3 (lines 1-2), starting the list again",
       0},
      {"0",
       {{"1: error", "the counter 0 is below 1: the next run selects no joke"}},
       "the next run shows no joke",
       1},
      {"-2",
       {{"1: error",
         "is below 1: the next run selects no joke and shows both joke boxes "
         "empty, and so do the 2 runs after it"}},
       "the next run shows no joke",
       1},
      {"abc",
       {{"1: error", "the counter \"abc\" (read as 0) is below 1"}},
       "the next run shows no joke",
       1},
      {"2.5",
       {{"1: warning",
         "not a whole number: the next run shows joke 2, and the counter stays "
         "a fraction (3.5 after it)"}},
       "the next run shows joke 2 of 3",
       0},
      {"1E+39",
       {{"1: error",
         "the next run fails with \"Overflow\": GAGWIRE.CNT: the counter is too large a number "
         "(set it with 'gagwire /R')"}},
       "the next run fails with \"Overflow\"",
       1},
      {"3.0%",
       {{"1: error", "fails with \"Type mismatch\""}},
       "the next run fails with \"Type mismatch\"",
       1},
      {"",
       {{"1: error",
         "the next run fails with \"Input past end of file\": GAGWIRE.CNT: the file holds no "
         "line (set it with 'gagwire /R')"}},
       "the next run fails with \"Input past end of file\"",
       1},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["GAGWIRE.DAT"].bytes = list;
    files.files["GAGWIRE.CNT"].bytes = c.counter;
    const AdminResult result = testing::run_admin_on(files, {"check"});
    expect_messages(result, "GAGWIRE.CNT", c.messages, c.counter);
    EXPECT_NE(result.output.find("GAGWIRE.CNT: " + std::string(c.summary)), std::string::npos)
        << c.counter << ":\n"
        << result.output;
    EXPECT_EQ(result.status, c.status) << c.counter;
    // The next run would move the counter on; check tells its outcome and must leave the bytes
    // alone.
    EXPECT_EQ(files.files["GAGWIRE.CNT"].bytes, c.counter) << "check wrote the counter";
  }
}

// The next run is carried out on a view of the files that writes nothing:
// a counter or display file the run cannot read or write is the run's
// failure, named on its file.
TEST(CheckCommandTest, FilesTheRunCannotReadOrWriteAreItsFailures) {
  struct Case {
    const char* name;
    const char* file;
    MemoryFileSystem::Entry entry;
    Expected message;  // of GAGWIRE.CNT or GAGWIRE.PCB
  } cases[] = {
      {"no counter",
       nullptr,
       {},
       {"error", "the next run fails with \"File not found\": GAGWIRE.CNT: "}},
      {"a directory in the display file's place",
       "GAGWIRE.PCB",
       {"", true},
       {"error", "the next run fails with \"Path/File access error\": GAGWIRE.PCB: "}},
      {"a display file without the right to write it",
       "GAGWIRE.PCB",
       {"old", false, true},
       {"error", "the next run fails with \"Path/File access error\": GAGWIRE.PCB: "}},
      {"a counter without the right to write it",
       "GAGWIRE.CNT",
       {" 1 \r\n", false, true},
       {"error", "the next run fails with \"Path/File access error\": GAGWIRE.CNT: "}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["GAGWIRE.DAT"].bytes = "Q\r\nA\r\n" + std::string(kEnd);
    if (c.file) {
      // Unless the case is about the counter itself, the run gets a good one, so that it comes as
      // far as the display file and fails there.
      if (std::string(c.file) != "GAGWIRE.CNT") files.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
      files.files[c.file] = c.entry;
    }
    const AdminResult result = testing::run_admin_on(files, {"check"});
    expect_messages(result, c.file ? c.file : "GAGWIRE.CNT", {c.message}, c.name);
    EXPECT_EQ(result.status, 1) << c.name;
    // The summary stands under the counter's name even when the file that fails is GAGWIRE.PCB.
    EXPECT_NE(result.output.find("GAGWIRE.CNT: the next run fails with "), std::string::npos)
        << c.name << ":\n"
        << result.output;
    // next tells the same failure.
    const AdminResult next = testing::run_admin_on(files, {"next"});
    EXPECT_EQ(next.status, 1) << c.name;
    // Drops "the next run " from the expected text and puts "run 1 " in its place, so "the next
    // run fails with ..." is looked for as "run 1 fails with ...".
    EXPECT_NE(
        next.output.find("run 1 " + c.message.says.substr(std::string("the next run ").size())),
        std::string::npos)
        << c.name << ":\n"
        << next.output;
  }
}

TEST(CheckCommandTest, CounterIsLeftOutForAnotherList) {
  MemoryFileSystem files;
  // A counter of 0 is an error beside the board's own list. Here another list is named, so the
  // status stays 0 and the output, compared whole, has no line on the counter.
  files.files["GAGWIRE.CNT"].bytes = "0";
  files.files["OTHER.DAT"].bytes = "Q\r\nA\r\n" + std::string(kEnd);
  const AdminResult result = testing::run_admin_on(files, {"check", "OTHER.DAT"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "OTHER.DAT: 1 joke, end-of-list marker on line 3: no problems\n");
}

}  // namespace
}  // namespace gagwire
