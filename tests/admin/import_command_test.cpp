// gagwire-admin import on sources in memory, through the program's entry:
// the list each source gives, byte for byte, what is told about the rest,
// and that every list written checks clean.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;
using Jokes = std::vector<std::pair<std::string, std::string>>;

// Each test puts its source into a MemoryFileSystem, runs the command line on it and compares the
// bytes and messages left behind. That file system is the only state carried from one run to the
// next, so a test that imports, checks and imports again depends on the order of its runs. Tests
// that need one source and one list go through import_source, which also runs check on what was
// written; the others call run_admin_on themselves because they keep, break or inspect more files.
// Expected lists come from list_of, which ends every line with CR LF and puts the marker after the
// last joke, even after none.
std::string list_of(const Jokes& jokes) {
  std::string bytes;
  for (const auto& [first, second] : jokes) bytes += first + "\r\n" + second + "\r\n";
  return bytes + "JuM BoTaRi\r\n";
}

// Holds the outcome of the import run alone: the check run that follows it in import_source is
// judged there and not handed back.
struct Imported {
  AdminResult result;
  std::string list;  // GAGWIRE.DAT afterwards, "<missing>" when there is none
};

// The file system is taken by value, so each call works on its own copy and a caller never sees
// the files that the runs add. The source is stored as jokes.txt, over any file of that name in
// `files`, and the options are put before it on the command line.
Imported import_source(const std::string& source, std::vector<std::string> options = {},
                       MemoryFileSystem files = {}) {
  files.files["jokes.txt"].bytes = source;
  std::vector<std::string> args = {"import"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("jokes.txt");
  // The braces run import first and then set the list to "<missing>", which stays only if the run
  // left no GAGWIRE.DAT.
  Imported imported{testing::run_admin_on(files, args), "<missing>"};
  // Existence is asked with count because indexing adds an entry, as the assignments to new names
  // here rely on. Reading the list with [] straight away would turn a missing file into an empty
  // one.
  if (files.files.count("GAGWIRE.DAT")) {
    // The list is copied before check runs, so that callers compare what import wrote and nothing
    // later.
    imported.list = files.files["GAGWIRE.DAT"].bytes;
    // Whatever import writes, check finds nothing in it, and the next run
    // shows its first joke.
    files.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
    // The counter was put in place only after the import, so the import ran without one unless the
    // caller supplied it. Check then sees a list and its counter together. With the empty text
    // asked for below, even a note from check fails the test, not just a status other than 0.
    AdminResult checked = testing::run_admin_on(files, {"check", "--strict", "GAGWIRE.DAT"});
    EXPECT_EQ(checked.status, 0) << checked.errors;
    EXPECT_EQ(checked.errors, "");
  }
  return imported;
}

// 159 characters in short words: more than two lines of 74 hold.
constexpr char kLongStory[] =
    "Once upon a time a sysop ran a board with nine lines and a single joke, and every caller "
    "heard it once a day until the day the sysop found a second one to tell";

// Each row is a source that gives at least one joke. The list must match byte for byte, so an
// entry wrongly taken, dropped or moved shows up as well as a wrong character. The numbers in the
// messages follow from the source: in the row with the bell, four backspaces overstrike the
// letters of "bold" and three take back "Now", which makes the 7 it reports.
TEST(ImportCommandTest, SourcesBecomeListsThatShowAsWritten) {
  struct Case {
    const char* name;
    // These are raw bytes, whatever encoding the row is about. A literal is closed and reopened
    // where an escape is followed by a letter that is also a hex digit: written as one, \xA9 and
    // the "e" after it would be read as a single escape too large for a char.
    std::string source;
    std::vector<std::string> options;
    // Given in code page 437, the encoding of the list, and not in that of the source. The two
    // UTF-8 bytes C3 A9 of an accented e are therefore expected as the one byte 82.
    Jokes jokes;
    // Each piece follows directly on "jokes.txt:", so one about a line starts with its number, as
    // in "1: note", and one about the whole file starts with a blank. A row that leaves this empty
    // claims that import says nothing at all on standard error; a row that fills it lets other
    // messages pass.
    std::vector<std::string> told;  // pieces of standard error, in order
  } cases[] = {
      {"UTF-8 paragraphs with LF ends",
       "Why did the caf\xC3\xA9 close?\nIt ran out of cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
       "e.\n\n"
       "Who\xE2\x80\x99s there?\nThe \xC2\xBD-wit.\n",
       {},
       {{"Why did the caf\x82 close?",
         "It ran out of cr\x8Ame br\x96l\x82"
         "e."},
        {"Who's there?", "The \xAB-wit."}},
       {}},
      {"CR LF ends, a byte order mark and extra blank lines",
       "\xEF\xBB\xBF\r\nQ1\r\nA1\r\n\r\n \r\n\r\nQ2\r\nA2\r\n\r\n",
       {},
       {{"Q1", "A1"}, {"Q2", "A2"}},
       {}},
      {"typographic characters get their plain forms",
       "\xE2\x80\x9CQuote\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s \xE2\x80\x98so\xE2\x80\x99\n"
       "Wait\xE2\x80\xA6 no\xC2\xA0way \xE2\x80\x94 \xE2\x84\xA2\xC2\xAD\n",
       {},
       {{"\"Quote\" - it's 'so'", "Wait... no way -- (TM)"}},
       {}},
      {"lines are taken as written, blanks and all, a tab as a blank",
       "  Indented  \n\tTabbed\n",
       {},
       {{"  Indented  ", " Tabbed"}},
       {}},
      {"blanks that would move a line off its centre go",
       "Question   \n   Answer\n",
       {},
       {{"Question", "Answer"}},
       {}},
      {"a paragraph of three lines is set on two",
       "Knock knock.\nWho's there?\nBoo.\n",
       {},
       {{"Knock knock. Who's there?", "Boo."}},
       {"1: note: set the paragraph on lines 1-3 on two lines"}},
      {"one line is broken after its question",
       "Why not? Because.\n",
       {},
       {{"Why not?", "Because."}},
       {"1: note"}},
      {"a long line is wrapped into the pair",
       "Why did the sysop keep a modem under the pillow for all those long and lonely nights?\n"
       "For the carrier.\n",
       {},
       {{"Why did the sysop keep a modem under the pillow for",
         "all those long and lonely nights? For the carrier."}},
       {"1: note"}},
      {"what cannot be two lines is skipped",
       "Oneword\n\n" + std::string(100, 'w') + "\nx\n\nA\nB\n\n" + kLongStory + "\n",
       {},
       {{"A", "B"}},
       {"1: warning: skipped the paragraph on line 1: a single word cannot be set on two lines",
        "3: warning: skipped the paragraph on lines 3-4: a word of 100 characters",
        "9: warning: skipped the paragraph on line 9: too long for two lines of 74 characters"}},
      {"one-line jokes are set on two lines where they read well",
       "Why not? Because.\n\nI told my modem a joke, but it just hung up on me.\n\n"
       "Sysops never sleep; they idle.\n\nWell, the modem ate my homework again tonight\n\n"
       "A joke of one line only\n\nBrevity is the soul of wit. -- W. Shakespeare\n\n"
       "jum botari\n",
       {},
       {{"Why not?", "Because."},
        {"I told my modem a joke,", "but it just hung up on me."},
        {"Sysops never sleep;", "they idle."},
        {"Well, the modem ate my", "homework again tonight"},
        {"A joke of", "one line only"},
        {"Brevity is the soul of wit.", "-- W. Shakespeare"}},
       {"1: note: set the paragraph on line 1 on two lines",
        "13: warning: skipped the paragraph on line 13: it is the end-of-list marker's text"}},
      {"a speaker's name and the indented lines it introduces are no layout",
       "Warum \xC3\xBC"
       "berquerte das Huhn die Stra\xC3\x9F"
       "e?\nPlato:\n  F\xC3\xBCr ein "
       "bedeutenderes Gut.\n%\nWho's there?\nA speaker:\n  In two\n  lines.\n%\n",
       {},
       {{"Warum \x81"
         "berquerte das Huhn die Stra\xE1"
         "e?",
         "Plato: F\x81r ein bedeutenderes Gut."},
        {"Who's there?", "A speaker: In two lines."}},
       {}},
      {"a fortune file",
       "Why did it crash?\n\tBecause.\n%\n" + std::string(200, 'x').replace(50, 1, " ") +
           "\n%\n"
           "Brevity is the soul of wit.\n\t\t-- W. Shakespeare\n%\n",
       {},
       {{"Why did it crash?", "Because."}, {"Brevity is the soul of wit.", "-- W. Shakespeare"}},
       {}},
      {"a fortune entry set on two lines breaks before its attribution",
       "To err is human, to forgive is not company policy and never was.  -- Anon\n%\n",
       {},
       {{"To err is human, to forgive is not company policy and never was.", "-- Anon"}},
       {}},
      {"a joke list with LF ends",
       "Q1\nA1\nQ2\nA2\nJuM BoTaRi\n",
       {},
       {{"Q1", "A1"}, {"Q2", "A2"}},
       {}},
      {"a joke list from DOS, ended by Ctrl-Z",
       "Q1\r\nA1\nJuM BoTaRi\r\n\x1A\x1A junk",
       {},
       {{"Q1", "A1"}},
       {}},
      {"a code page 437 source",
       "Caf\x82\r\n\x8Atre\r\n",
       {},
       {{"Caf\x82", "\x8Atre"}},
       {" note: read as code page 437, from what its bytes above 0x7F make of the text "
        "(\"Café\" on line 1, which Windows code page 1252 reads as \"Caf‚\"); give "
        "--from=ENCODING"}},
      {"backspaces as a terminal shows them, a bell dropped",
       "Ring \x07it _\bb_\bo_\bl_\bd.\nNow\b\b\bHow?\n",
       {},
       {{"Ring it bold.", "How?"}},
       {"1: note: took 7 backspaces as a terminal does",
        "1: note: dropped 1 control character (U+0007)"}},
      {"a blank after a backspace leaves the character under it, and a backspace at a "
       "line's start stays on its line",
       "Bold\b\b\b\b    ly it goes\n\bAnd\b\b\b    back.\n",
       {},
       {{"Boldly it goes", "And back."}},
       {"1: note: took 8 backspaces as a terminal does"}},
      {"text that begins with the letters of a compressed file's mark",
       "LZIP the soul of wit?\nBZh9 is not bzip2.\n",
       {},
       {{"LZIP the soul of wit?", "BZh9 is not bzip2."}},
       {}},
      {"a DEL byte is dropped with a note, and its joke kept",
       "Q\x7F"
       "1\nA1\n",
       {},
       {{"Q1", "A1"}},
       {"1: note: dropped 1 control character (U+007F)"}},
      {"a ? that --replace writes is no question mark to break at",
       "Ask not for whom the \xE3\x81\x82 tolls, nor where the sound of it goes once it "
       "has rung over the hills. It tolls.\n",
       {"--replace"},
       {{"Ask not for whom the ? tolls,",
         "nor where the sound of it goes once it has rung over the hills. It tolls."}},
       {"1: note"}},
      {"frames and shading are code page 437 as decoded",
       "\xE2\x96\x88\xE2\x96\x93 \xE2\x95\x99\xC3\xB4\nx\xE2\x94\x80\xC3\xA9\n",
       {},
       {{"\xDB\xB2 \xD3\x93", "x\xC4\x82"}},
       {}},
      {"a laid-out fortune entry is never set anew: taken as it stands, or skipped",
       "  /\\_/\\\n ( o.o )\n  > ^ <\n%\nname     size\nfoo      12\n%\n"
       "Roses are red,\n  violets are blue,\nsugar is sweet.\n%\nA   |  B\nC   |  D\n%\n",
       {"-v"},
       {{"name     size", "foo      12"}, {"A   |  B", "C   |  D"}},
       {"1: warning: skipped the fortune entry on lines 1-3: its lines are laid out",
        "8: warning: skipped the fortune entry on lines 8-10: its lines are laid out"}},
      {"a character without a form is written as ? on request",
       "Ma\xC3\xB1"
       "ana \xE3\x81\x82\nSecond\n",
       {"--replace"},
       {{"Ma\xA4"
         "ana ?",
         "Second"}},
       {}},
      {"jokes that would not show as written are skipped",
       "Q @X1F\nA\n\nQ\nJuM BoTaRi\n\nQ\njum botari\n\nGood\nOne\n\ngood\n o n e\n",
       {},
       {{"Good", "One"}},
       {"1: warning: skipped the paragraph on lines 1-2: its first line holds \"@X1F\"",
        "4: warning: skipped the paragraph on lines 4-5: a line is the end-of-list marker's text",
        "7: warning: skipped the paragraph on lines 7-8: a line looks like the end-of-list "
        "marker",
        "13: warning: skipped the paragraph on lines 13-14: it is the same as a joke before it"}},
      {"a character without a form skips its joke, once however many it holds",
       "Ma\xC3\xB1"
       "ana \xE3\x81\x82\xE3\x81\x84\nSecond \xE3\x81\x82\n\nQ\nA\n",
       {},
       {{"Q", "A"}},
       {"1: warning: skipped the paragraph on lines 1-2: line 1 holds \"\xE3\x81\x82\" (U+3042), "
        "which code page 437 has no form for; give --replace to write \"?\" in its place"}},
      {"--format=paragraph reads a lone % as text, which is not taken",
       "%\nPercent\n\nQ\nA\n",
       {"--format=paragraph"},
       {{"Q", "A"}},
       {"1: warning: skipped the paragraph on lines 1-2: a line holds only \"%\""}},
  };
  // No file system is passed, so every row starts from an empty one and cannot meet the list of
  // the row before it.
  for (const Case& c : cases) {
    const Imported imported = import_source(c.source, c.options);
    // Skipped entries do not make the run fail: the status stays 0 as long as some joke is
    // written. Sources that give none are in FailuresLeaveTheListAsItWas.
    EXPECT_EQ(imported.result.status, 0) << c.name << ":\n" << imported.result.errors;
    EXPECT_EQ(imported.list, list_of(c.jokes)) << c.name;
    // `at` moves forward through the messages to hold the pieces to their order. The next search
    // starts on the last match and not behind it, so two pieces may match at the same place.
    std::size_t at = 0;
    for (const std::string& piece : c.told) {
      const std::size_t found = imported.result.errors.find("jokes.txt:" + piece, at);
      EXPECT_NE(found, std::string::npos) << c.name << " does not tell \"" << piece << "\":\n"
                                          << imported.result.errors;
      // After a piece that is not found, `at` keeps its last good position. Taking npos instead
      // would make every later piece fail too and hide which one is really missing.
      if (found != std::string::npos) at = found;
    }
    if (c.told.empty()) {
      EXPECT_EQ(imported.result.errors, "") << c.name;
    }
  }
}

// Every character that code page 437 lacks and iconv's transliteration
// gives a plain form for gets one, and the summary counts them; an entry
// is skipped only for a character without any.
TEST(ImportCommandTest, CharactersWithoutAByteGetTheirPlainForms) {
  const Imported imported = import_source(
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA, \xC5\x91r\xC5\x91k \xC5\x9F\xC4\x9F\xC3\xB6?\n"
      "50\xE2\x82\xAC, \xE2\x84\xA2 \xEF\xAC\x81ne \xE2\x80\x94 \xC5\x93uvre\n\n"
      "\xD0\x96\xD0\xB8\xD0\xB2?\n\xCE\xB1 \xCE\xA9\n\n"
      "\xE4\xB8\xAD?\nNo.\n\nSmile?\n\xF0\x9F\x98\x80\n");
  EXPECT_EQ(imported.list, list_of({{"L\xA2"
                                     "dz, orok sg\x94?",
                                     "50EUR, (TM) fine -- oeuvre"},
                                    {"ZHiv?", "\xE0 \xEA"}}));
  EXPECT_NE(imported.result.output.find(
                "jokes.txt: 4 paragraphs: 2 taken, 2 skipped (2 a character code page 437 cannot "
                "show), 14 characters given plain forms"),
            std::string::npos)
      << imported.result.output;
  for (const std::string piece : {"jokes.txt:7: warning: skipped the paragraph on lines 7-8: line "
                                  "7 holds \"\xE4\xB8\xAD\" (U+4E2D)",
                                  "jokes.txt:10: warning: skipped the paragraph on lines 10-11: "
                                  "line 11 holds \"\xF0\x9F\x98\x80\" (U+1F600)"}) {
    EXPECT_NE(imported.result.errors.find(piece), std::string::npos) << imported.result.errors;
  }
}

// The words of the command that check names to convert a list, as a shell
// splits the plain words it is made of.
std::vector<std::string> mend_named_by_check(const AdminResult& checked) {
  // The program's name is part of the lead, so the words returned are just the arguments that
  // run_admin_on takes.
  const std::string lead = "convert the file with: gagwire-admin ";
  const std::size_t at = checked.errors.find(lead);
  // An empty result means that check named no command. The caller has to test for it before
  // running the words.
  if (at == std::string::npos) return {};
  // The length is what remains of the line after the lead. With the lead at 40 and the line end at
  // 100, its 37 characters leave 23, starting at 77. If no line end follows, the length comes out
  // larger than the text and substr stops at its end.
  std::istringstream words(
      checked.errors.substr(at + lead.size(), checked.errors.find('\n', at) - at - lead.size()));
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  return args;
}

// A list edited with LF line ends is mended by the command check names
// into the jokes the board would read with CR LF, pair by pair in order,
// with its marker or without, with blank lines between its jokes or not;
// a line that only looks like the marker is named by check and is no joke.
// A list saved in a Windows code page is mended the same way.
TEST(ImportCommandTest, TheMendCheckNamesKeepsEveryJoke) {
  // The lists differ in line ends, marker, blank lines and encoding, yet each row's `jokes` gives
  // the pairs that must come out, so a wrong pairing after a blank line or a lost last joke fails
  // the comparison.
  struct Case {
    const char* name;
    std::string list;
    Jokes jokes;
    std::string named;  // a piece of what check says besides, or ""
  } cases[] = {
      {"with the marker",
       "Q1\nA1\nQ2\nA2\nQ3\nA3\nJuM BoTaRi\n",
       {{"Q1", "A1"}, {"Q2", "A2"}, {"Q3", "A3"}},
       ""},
      {"without the marker",
       "Q1\nA1\nWhy?\nA2\nQ3\nA3\n",
       {{"Q1", "A1"}, {"Why?", "A2"}, {"Q3", "A3"}},
       ""},
      {"blank lines between jokes and the marker",
       "Why?\nBecause.\n\nQ2?\nA2\n\n\nQ3\nA3\n\nJuM BoTaRi\n",
       {{"Why?", "Because."}, {"Q2?", "A2"}, {"Q3", "A3"}},
       ""},
      {"blank lines between jokes, no marker",
       "Q1\nA1\n\nQ2\nA2\n",
       {{"Q1", "A1"}, {"Q2", "A2"}},
       ""},
      {"a list saved in Windows code page 1252",
       "Don\x92t?\r\nCaf\xE9.\r\nJuM BoTaRi\r\n",
       {{"Don't?", "Caf\x82."}},
       "LIST.DAT:1: warning: the bytes above 0x7F read as Windows code page 1252"},
      {"a marker with a blank after it",
       "Q1\nA1\nJuM BoTaRi \n",
       {{"Q1", "A1"}},
       "LIST.DAT:3: warning: \"JuM BoTaRi \" is not the end-of-list marker (a trailing blank)"},
      {"a marker in other letter case",
       "Q1\nA1\nJUM BOTARI\n",
       {{"Q1", "A1"}},
       "LIST.DAT:3: warning: \"JUM BOTARI\" is not the end-of-list marker (other letter case)"},
  };
  for (const Case& c : cases) {
    // Both runs of a row use this one file system, since the command that check names has to find
    // LIST.DAT where check read it.
    MemoryFileSystem files;
    files.files["LIST.DAT"].bytes = c.list;
    const AdminResult checked = testing::run_admin_on(files, {"check", "--strict", "LIST.DAT"});
    EXPECT_EQ(checked.status, 1) << c.name;
    EXPECT_NE(checked.errors.find(c.named), std::string::npos) << c.name << ":\n" << checked.errors;
    // The command is taken from the message and not written out here, so the test holds the advice
    // itself to account: if check named options that do not mend the file, the comparison below
    // would fail.
    const std::vector<std::string> mend = mend_named_by_check(checked);
    // This has to stop the test, because without words the next run would be the program with no
    // command at all.
    ASSERT_FALSE(mend.empty()) << c.name << ":\n" << checked.errors;
    const AdminResult mended = testing::run_admin_on(files, mend);
    EXPECT_EQ(mended.status, 0) << c.name << ":\n" << mended.errors;
    // The mended list replaces LIST.DAT under its own name, and it ends with the exact marker
    // whether the old list had one, lacked one or had only a line that resembles it.
    EXPECT_EQ(files.files["LIST.DAT"].bytes, list_of(c.jokes)) << c.name << ":\n" << mended.errors;
  }
}

// Every row must end with status 1, its message and the old list untouched. Two kinds of failure
// are covered: sources that are read but give no joke, and sources refused as a whole for their
// form, such as a misplaced marker, NUL bytes, an index or a packed file.
TEST(ImportCommandTest, FailuresLeaveTheListAsItWas) {
  struct Case {
    const char* name;
    // A source that must keep its NUL bytes is built with an explicit length, 14 for the first
    // such row, because a string made from a bare literal ends before the first NUL. Change the
    // length together with the text. The gzip and ZIP rows give no length, so what reaches import
    // is just the bytes in front of their first NUL.
    std::string source;
    std::vector<std::string> options;
    std::string told;
    // Only the index row sets another name, because its message is made from it: de/huhn.dat leads
    // to the advice to import de/huhn.
    std::string file = "jokes.txt";
  } cases[] = {
      {"nothing to take, and nothing that fits",
       "Ma\xC3\xB1"
       "ana \xE3\x81\x82\nSecond\n",
       {},
       "GAGWIRE.DAT: no joke to write"},
      {"nothing to take", "Oneword\n", {}, "GAGWIRE.DAT: no joke to write"},
      {"a joke list whose marker is a second line",
       "Q1\nA1\nQ2\nJuM BoTaRi\n",
       {},
       "jokes.txt:4: error: the end-of-list marker stands where a joke's second line is due"},
      {"NUL bytes in a text that is not UTF-16",
       std::string("Q1\nA1\n\nQ2\0\nA2\n", 14),
       {},
       "jokes.txt:4: error: it is not text: it holds NUL bytes, which no text in UTF-8 holds"},
      {"NUL bytes in a code page",
       std::string("Caf\x82\0\nA\n", 8),
       {"--from=cp437"},
       "jokes.txt:1: error: it is not text: it holds NUL bytes, which no text in code page 437"},
      {"a fortune file's index",
       std::string("\0\0\0\x02\0\0\0\x01\0\0\0\x10\0\0\0\x05\0\0\0\0%\0\0\0"
                   "\0\0\0\0\0\0\0\x12",
                   32),
       {},
       "huhn.dat: error: it is not text but a fortune file's index, which strfile makes; import "
       "the fortune file beside it, de/huhn, instead",
       "de/huhn.dat"},
      {"a gzip-compressed file",
       "\x1F\x8B\x08\0\0\0\0\0",
       {},
       "jokes.txt: error: it is not text but a gzip-compressed file; unpack it first (gunzip)"},
      {"an xz-compressed file",
       std::string("\xFD"
                   "7zXZ\0\0\x04",
                   8),
       {},
       "jokes.txt: error: it is not text but an xz-compressed file; unpack it first (unxz)"},
      {"a bzip2-compressed file",
       "BZh91AY&SY\x01\x02",
       {},
       "jokes.txt: error: it is not text but a bzip2-compressed file; unpack it first (bunzip2)"},
      {"a ZIP archive",
       "PK\x03\x04\x14\0",
       {},
       "jokes.txt: error: it is not text but a ZIP archive; unpack it first (unzip)"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    // Each row needs a list to lose, and these bytes need not be a valid one, since they are only
    // compared afterwards.
    files.files["GAGWIRE.DAT"].bytes = "old list";
    files.files[c.file].bytes = c.source;
    std::vector<std::string> args = {"import", c.file};
    // The options follow the source here, while import_source puts them before it, so the tests
    // use both orders.
    args.insert(args.end(), c.options.begin(), c.options.end());
    const AdminResult result = testing::run_admin_on(files, args);
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.errors.find(c.told), std::string::npos) << c.name << ":\n" << result.errors;
    EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, "old list") << c.name;
  }
}

// A source of several pieces, which are fitted on threads of their own:
// the list holds its jokes in order, a message names its line in the
// whole source, and a list whose writing fails half way is left whole.
TEST(ImportCommandTest, ALongSourceIsTakenInOrderAndWrittenWholeOrNotAtAll) {
  std::string source;
  Jokes jokes;
  for (int i = 0; i < 30000; ++i) {
    const std::string number = std::to_string(i);
    source +=
        "Why did caf\xC3\xA9 " + number + " close?\nIt ran out\xE2\x80\xA6 " + number + "\n\n";
    jokes.push_back({"Why did caf\x82 " + number + " close?", "It ran out... " + number});
  }
  source += "Why did caf\xC3\xA9 7 close?\nIt ran out\xE2\x80\xA6 7\n";
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = "old list";
  files.files["jokes.txt"].bytes = source;
  const AdminResult imported = testing::run_admin_on(files, {"import", "jokes.txt"});
  EXPECT_EQ(imported.status, 0) << imported.errors;
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, list_of(jokes));
  // The whole text is compared, so none of the other 30000 paragraphs may cause a message, and the
  // repeated one may be told only once.
  EXPECT_EQ(imported.errors,
            "gagwire-admin: jokes.txt:90001: warning: skipped the paragraph on lines "
            "90001-90002: it is the same as a joke before it\n");

  MemoryFileSystem full;
  full.files["GAGWIRE.DAT"].bytes = "old list";
  full.files["jokes.txt"].bytes = source;
  // The backup takes one write, the list two.
  full.fail(MemoryFileSystem::Call::kWrite, 3, ErrorCause::kMediumFull);
  // The third write is the list's second, so the medium fills up when part of the new list has
  // already been written. The count given to fail depends on how many writes the backup and the
  // list take: if that changes, the number must follow, or the failure strikes at another step.
  const AdminResult failed = testing::run_admin_on(full, {"import", "jokes.txt"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.errors.find("gagwire-admin: GAGWIRE.DAT: "), std::string::npos) << failed.errors;
  EXPECT_NE(failed.output.find("GAGWIRE.DAT: nothing written; the old list is also in GAGWIRE.BAK"),
            std::string::npos)
      << failed.output;
  EXPECT_EQ(full.files["GAGWIRE.DAT"].bytes, "old list");
}

// Only the start of the message is compared, as rfind from position 0 matches nowhere else. What
// follows the file's name is the host's own text and is left open. A failed run must not create a
// list either.
TEST(ImportCommandTest, MissingSourceIsNamedWithTheHostsText) {
  MemoryFileSystem files;
  const AdminResult result = testing::run_admin_on(files, {"import", "none.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors.rfind("gagwire-admin: none.txt: ", 0), 0u) << result.errors;
  EXPECT_FALSE(files.files.count("GAGWIRE.DAT"));
}

TEST(ImportCommandTest, OutputAppendAndStandardInput) {
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = std::string(2000, 'x');
  files.files["more.txt"].bytes = "Q3\nA3\n";
  // -o names the file as it is written; the old contents are all gone.
  AdminResult written =
      testing::run_admin_on(files, {"import", "-", "-o", "board/list.dat"}, "Q1\nA1\n\nQ2\nA2\n");
  // The source "-" stands for standard input, whose text is the argument after the command line,
  // and the summary calls it "standard input" in place of a file name.
  EXPECT_EQ(written.status, 0) << written.errors;
  EXPECT_EQ(files.files["board/list.dat"].bytes, list_of({{"Q1", "A1"}, {"Q2", "A2"}}));
  EXPECT_EQ(written.output,
            "standard input: 2 paragraphs: 2 taken\nboard/list.dat: 2 jokes written\n");

  // Text behind the marker is no part of the list. It is added to show where an append goes: in
  // front of the marker, with everything after it kept.
  files.files["board/list.dat"].bytes += "never read\r\n";
  AdminResult appended =
      testing::run_admin_on(files, {"import", "--append", "more.txt", "--output=board/list.dat"});
  EXPECT_EQ(appended.status, 0) << appended.errors;
  // The new joke stands before the marker and the trailing text has survived. The total told is 3,
  // the two old jokes and the new one, so that text is not counted.
  EXPECT_EQ(files.files["board/list.dat"].bytes,
            list_of({{"Q1", "A1"}, {"Q2", "A2"}, {"Q3", "A3"}}) + "never read\r\n");
  EXPECT_NE(appended.output.find("board/list.dat: 1 joke added, 3 in all"), std::string::npos)
      << appended.output;

  // Appending to a file that does not exist is no error: it starts a new list, complete with its
  // marker.
  AdminResult fresh = testing::run_admin_on(files, {"import", "-a", "more.txt", "-o", "NEW.DAT"});
  EXPECT_EQ(fresh.status, 0) << fresh.errors;
  EXPECT_EQ(files.files["NEW.DAT"].bytes, list_of({{"Q3", "A3"}}));

  // Without a marker there is no end to append at, so the command refuses and leaves the bytes
  // alone instead of adding a marker by itself.
  files.files["BROKEN.DAT"].bytes = "Q\r\nA\r\n";
  AdminResult refused =
      testing::run_admin_on(files, {"import", "-a", "more.txt", "-o", "BROKEN.DAT"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("BROKEN.DAT: cannot append to it: it has no end-of-list marker"),
            std::string::npos)
      << refused.errors;
  EXPECT_EQ(files.files["BROKEN.DAT"].bytes, "Q\r\nA\r\n");
}

TEST(ImportCommandTest, FortuneSkipsAreCountedAndToldOnRequest) {
  const std::string fortunes = "Fits?\nYes.\n%\n" + std::string(kLongStory) + "\n%\nOne line\n%\n";
  const Imported quiet = import_source(fortunes);
  EXPECT_EQ(quiet.result.errors, "");
  EXPECT_EQ(quiet.result.output,
            "jokes.txt: 3 fortune entries: 2 taken (1 one-line joke set on two lines), 1 skipped "
            "(1 too long for two lines)\nGAGWIRE.DAT: 2 jokes written\n");
  const Imported told = import_source(fortunes, {"-v"});
  EXPECT_NE(told.result.errors.find("jokes.txt:4: warning: skipped the fortune entry on line 4"),
            std::string::npos)
      << told.result.errors;
}

// A list replaced by import is kept whole beside it, and what happened is
// said; with --append, or to standard output, nothing is kept.
TEST(ImportCommandTest, ReplacedListIsKeptInItsBackup) {
  // The line after the marker makes the old file more than its jokes. The backup must hold it too,
  // though the summary counts just the 3 jokes in front of the marker.
  const std::string old_list = list_of({{"Q1", "A1"}, {"Q2", "A2"}, {"Q3", "A3"}}) + "after\r\n";
  // These files serve all the steps below but the full disk, so the order matters: the append
  // relies on the list that the first import leaves in GAGWIRE.DAT.
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = old_list;
  files.files["GAGWIRE.CNT"].bytes = " 3 \r\n";
  files.files["jokes.txt"].bytes = "New\nJoke\n";
  const AdminResult replaced = testing::run_admin_on(files, {"import", "jokes.txt"});
  EXPECT_EQ(replaced.status, 0) << replaced.errors;
  EXPECT_EQ(files.files["GAGWIRE.BAK"].bytes, old_list);
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, list_of({{"New", "Joke"}}));
  EXPECT_EQ(replaced.output,
            "jokes.txt: 1 paragraph: 1 taken\n"
            "GAGWIRE.DAT: replaced 3 jokes with 1; the old list is in GAGWIRE.BAK\n");
  // The counter stands at 3 and the new list has one joke, so import has to say what the next run
  // will do with it.
  EXPECT_EQ(replaced.errors,
            "gagwire-admin: GAGWIRE.CNT:1: note: the counter 3 is past the new list's 1 joke: the "
            "next run starts again at joke 1\n");

  // The backup goes into the folder of the list that -o names and not beside GAGWIRE.DAT, and its
  // extension keeps the letter case: .dat gives .bak where .DAT gave .BAK.
  files.files["board/jokes.dat"].bytes = old_list;
  EXPECT_EQ(testing::run_admin_on(files, {"import", "jokes.txt", "-o", "board/jokes.dat"}).status,
            0);
  EXPECT_EQ(files.files["board/jokes.bak"].bytes, old_list);

  // A backup that cannot be written leaves the list as it was.
  MemoryFileSystem full_disk;
  full_disk.files["jokes.dat"].bytes = old_list;
  full_disk.files["jokes.txt"].bytes = "New\nJoke\n";
  full_disk.fail(MemoryFileSystem::Call::kOpenForWriting, 1, ErrorCause::kMediumFull);
  const AdminResult full =
      testing::run_admin_on(full_disk, {"import", "jokes.txt", "-o", "jokes.dat"});
  // The first file opened for writing is the one that fails, and the message names jokes.bak: the
  // backup is made before the list is touched.
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.errors.find("gagwire-admin: jokes.bak: "), std::string::npos) << full.errors;
  EXPECT_NE(full.output.find("jokes.dat: nothing written, the file is left as it was"),
            std::string::npos)
      << full.output;
  EXPECT_EQ(full_disk.files["jokes.dat"].bytes, old_list);

  // The backup of the first import has to go, or its presence after the append would prove
  // nothing.
  files.files.erase("GAGWIRE.BAK");
  // The first paragraph repeats the joke already in GAGWIRE.DAT, not one in this source, so an
  // append also compares new jokes with those of the list it extends. Only the second is added.
  files.files["jokes.txt"].bytes = "New\nJoke\n\nOther\nJoke\n";
  const AdminResult appended = testing::run_admin_on(files, {"import", "-a", "jokes.txt"});
  EXPECT_EQ(appended.status, 0) << appended.errors;
  EXPECT_FALSE(files.files.count("GAGWIRE.BAK"));
  EXPECT_NE(appended.errors.find("skipped the paragraph on lines 1-2: it is the same as a joke"),
            std::string::npos)
      << appended.errors;

  // With "-o -" the output must be the bare list, so the summary moves to standard error. Both
  // jokes are written although GAGWIRE.DAT holds them already, as that list plays no part without
  // --append.
  const AdminResult out = testing::run_admin_on(files, {"import", "jokes.txt", "-o", "-"});
  EXPECT_EQ(out.status, 0) << out.errors;
  EXPECT_EQ(out.output, list_of({{"New", "Joke"}, {"Other", "Joke"}}));
  EXPECT_NE(out.errors.find("standard output: 2 jokes written"), std::string::npos) << out.errors;
  // The name "-" must be taken as standard output and never end up as a file.
  EXPECT_FALSE(files.files.count("-"));
}

}  // namespace
}  // namespace gagwire
