// gagwire-admin export: the list as UTF-8 paragraphs, what it warns of, and
// the round trip through import over generated lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/admin_run.h"
#include "tests/support/child_process.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;

AdminResult export_list(const std::string& list, std::vector<std::string> args = {"export"}) {
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = list;
  return testing::run_admin_on(files, args);
}

TEST(ExportCommandTest, WritesParagraphsInUtf8) {
  const AdminResult result =
      export_list("Caf\x82?\r\n  \x90t\x82 \xCD\xCD\r\nQ2\r\nA2\r\nJuM BoTaRi\r\nnever read\r\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "Café?\n  Été ══\n\nQ2\nA2\n");
  EXPECT_EQ(result.errors, "");
}

TEST(ExportCommandTest, WarnsOfLinesThatDoNotComeBack) {
  struct Case {
    const char* name;
    std::string list;
    std::string output;
    std::string told;
  } cases[] = {
      {"an empty line", "Q\r\n\r\nJuM BoTaRi\r\n", "Q\n\n",
       "GAGWIRE.DAT:2: warning: joke 1's second line will not come back the same"},
      {"a line too long for its box", "Q\r\n" + std::string(75, 'x') + "\r\nJuM BoTaRi\r\n",
       "Q\n" + std::string(75, 'x') + "\n", "GAGWIRE.DAT:2: warning"},
      {"a line of one %", "%\r\nA\r\nJuM BoTaRi\r\n", "%\nA\n", "GAGWIRE.DAT:1: warning"},
      {"the marker's text as a second line", "Q\r\nJuM BoTaRi\r\nJuM BoTaRi\r\n", "Q\nJuM BoTaRi\n",
       "GAGWIRE.DAT:2: warning: joke 1's second line will not come back"},
      {"a control byte shows as its glyph", "Q\x01\r\nA\r\nJuM BoTaRi\r\n", "Q☺\nA\n",
       "GAGWIRE.DAT:1: warning"},
      // A CR in the file: its first line holds LF bytes, but its lines do
      // not end in LF alone.
      {"LF bytes and a line too long", "Q\nA\r\n" + std::string(40000, 'x') + "\r\n", "Q◙A\n",
       "GAGWIRE.DAT:3: warning: the file cannot be read past this line"},
      {"no marker", "Q\r\nA\r\nQ2\r\n", "Q\nA\n\nQ2\n",
       "GAGWIRE.DAT:3: warning: no end-of-list marker: every line is exported\n"
       "gagwire-admin: GAGWIRE.DAT:3: warning: the last joke has no second line"},
  };
  for (const Case& c : cases) {
    const AdminResult result = export_list(c.list);
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_EQ(result.output, c.output) << c.name;
    EXPECT_NE(result.errors.find(c.told), std::string::npos) << c.name << ":\n" << result.errors;
  }
  EXPECT_EQ(export_list("", {"export", "NONE.DAT"}).status, 1);

  const AdminResult unix_ends = export_list("Q\nA\nJuM BoTaRi\n");
  EXPECT_EQ(unix_ends.status, 1);
  EXPECT_EQ(unix_ends.output, "");
  EXPECT_NE(
      unix_ends.errors.find("GAGWIRE.DAT:1: error: the lines end with LF alone and there is "
                            "no CR in the file, so it reads as one line: convert it first "
                            "with: gagwire-admin import --format=list GAGWIRE.DAT -o GAGWIRE.DAT"),
      std::string::npos)
      << unix_ends.errors;
}

// Every byte a joke line may hold, 20-7E and 80-FE, in lines that run
// through them in turn, and box and shading art whose bytes happen to form
// UTF-8: export then import gives every list back byte for byte.
TEST(ExportCommandTest, RoundTripOverEveryByteAndBoxArt) {
  std::string bytes;
  for (int b = 0x21; b <= 0x7E; ++b) {
    // "@" followed by a letter may be one of the board's codes.
    bytes += static_cast<char>(b);
    if (b == '@') bytes += ' ';
  }
  for (int b = 0x80; b <= 0xFE; ++b) bytes += static_cast<char>(b);
  std::vector<std::string> lists;
  for (std::size_t width : {7u, 37u, 74u}) {
    std::string list;
    for (std::size_t at = 0; at < bytes.size(); at += 2 * width) {
      list += bytes.substr(at, width) + "\r\n";
      const std::string second = bytes.substr(std::min(at + width, bytes.size()), width);
      list += (second.empty() ? "end" : second) + "\r\n";
    }
    lists.push_back(list + "JuM BoTaRi\r\n");
  }
  lists.push_back("\xC9" + std::string(72, '\xCD') + "\xBB\r\n\xC8" + std::string(72, '\xCD') +
                  "\xBC\r\n" + std::string(74, '\xDB') + "\r\n" + std::string(74, '\xB2') + "\r\n" +
                  "\xDB\xB2\xB1\xB0 \xD3\x93 \xC3\xB4 \xC4\x82\r\n\xB3 \xC5\xC4\xC4\xB4 "
                  "\xB3\r\nJuM BoTaRi\r\n");
  for (const std::string& list : lists) {
    MemoryFileSystem files;
    files.files["LIST.DAT"].bytes = list;
    const AdminResult exported = testing::run_admin_on(files, {"export", "LIST.DAT"});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    EXPECT_EQ(exported.errors, "") << list;
    files.files.erase("LIST.DAT");
    const AdminResult imported =
        testing::run_admin_on(files, {"import", "-", "-o", "LIST.DAT"}, exported.output);
    EXPECT_EQ(imported.status, 0) << imported.errors;
    EXPECT_EQ(files.files["LIST.DAT"].bytes, list) << "exported as:\n"
                                                   << exported.output << imported.errors;
  }
}

// The output file goes through the same replacement as the board's own
// files: the program on a real directory.
TEST(ExportCommandTest, OutputFileIsReplacedWhole) {
  testing::TempDir dir;
  dir.write("GAGWIRE.DAT", "Q\r\nA\r\nJuM BoTaRi\r\n");
  dir.write("jokes.txt", std::string(5000, 'x'));
  testing::ChildResult result =
      testing::run_child(testing::gagwire_admin_setup({"export", "-o", "jokes.txt"}, dir.path()));
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(dir.read("jokes.txt"), "Q\nA\n");
  EXPECT_FALSE(dir.exists("jokes.txt.TMP"));

  testing::ChildResult refused = testing::run_child(
      testing::gagwire_admin_setup({"export", "-o", "no/such/dir/x.txt"}, dir.path()));
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_NE(refused.errors.find("no/such/dir/x.txt: No such file or directory"), std::string::npos)
      << refused.errors;
}

// A joke line of 1 to 74 bytes: mostly printable ASCII with blanks, some
// code page 437 letters and signs (bytes that read as Windows text would be
// named by check).
std::string generated_line(std::mt19937& random) {
  const std::string ascii =
      "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 .,;:!?'\"-()[]{}<>/\\|"
      "#$%&*+=_~`^";
  std::uniform_int_distribution<int> length(1, 74);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<std::size_t> pick(0, ascii.size() - 1);
  std::uniform_int_distribution<int> high(0x80, 0xA5);
  std::string line;
  for (int n = length(random); n > 0; --n) {
    line += kind(random) == 0 ? static_cast<char>(high(random)) : ascii[pick(random)];
  }
  // Blanks at both ends, as many at one as at the other or one more, which
  // keep the line on the centre of its box.
  std::uniform_int_distribution<int> blanks(0, 3);
  const int lead = blanks(random);
  const int trail = std::max(0, lead + blanks(random) % 3 - 1);
  line = std::string(static_cast<std::size_t>(lead), ' ') + line +
         std::string(static_cast<std::size_t>(trail), ' ');
  return line.size() <= 74 ? line : line.substr(0, 74);
}

// Export followed by import gives back the very bytes of every list that
// checks clean.
TEST(ExportCommandTest, RoundTripOverGeneratedLists) {
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> jokes(1, 8);
  int clean = 0;
  for (int list_number = 0; list_number < 400; ++list_number) {
    std::string list;
    for (int n = jokes(random); n > 0; --n) {
      list += generated_line(random) + "\r\n" + generated_line(random) + "\r\n";
    }
    list += "JuM BoTaRi\r\n";

    MemoryFileSystem files;
    files.files["LIST.DAT"].bytes = list;
    if (testing::run_admin_on(files, {"check", "--strict", "LIST.DAT"}).status != 0) continue;
    ++clean;
    const AdminResult exported = testing::run_admin_on(files, {"export", "LIST.DAT"});
    ASSERT_EQ(exported.status, 0);
    ASSERT_EQ(exported.errors, "") << list;
    files.files.erase("LIST.DAT");
    const AdminResult imported =
        testing::run_admin_on(files, {"import", "-", "-o", "LIST.DAT"}, exported.output);
    ASSERT_EQ(imported.status, 0) << imported.errors;
    ASSERT_EQ(files.files["LIST.DAT"].bytes, list) << "exported as:\n" << exported.output;
  }
  // The generator must mostly make clean lists, or the property says little.
  EXPECT_GT(clean, 200);
}

}  // namespace
}  // namespace gagwire
