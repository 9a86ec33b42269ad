// gagwire-admin find, stats and shuffle on small lists in memory, through
// the program's entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;

// Jokes 1 and 3 are the same once letter case and blanks are set aside, which gives the list its
// one duplicate. The byte \x82 is é in code page 437, and find must print it as é. The marker line
// at the end takes 12 bytes with its CR and LF, a length the find test counts on.
constexpr char kList[] =
    "Why did the modem cross the road?\r\nTo get a carrier.\r\n"
    "Knock knock.\r\nWho's there? Caf\x82.\r\n"
    "why did the MODEM cross the road?\r\nTo  get a carrier.\r\n"
    "JuM BoTaRi\r\n";

TEST(ListToolsTest, FindNamesEachJokeAndItsCounter) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string output;
  } cases[] = {
      {{"find", "MODEM"},
       0,
       "GAGWIRE.DAT:1: joke 1 (counter 1 shows it next): Why did the modem cross the road? / To "
       "get a carrier.\n"
       "GAGWIRE.DAT:5: joke 3 (counter 3 shows it next): why did the MODEM cross the road? / To  "
       "get a carrier.\n"},
      {{"find", "café"},
       0,
       "GAGWIRE.DAT:3: joke 2 (counter 2 shows it next): Knock knock. / Who's there? Café.\n"},
      {{"find", "CAFÉ."},
       0,
       "GAGWIRE.DAT:3: joke 2 (counter 2 shows it next): Knock knock. / Who's there? Café.\n"},
      {{"find", "ÉTÉ ÇA"},
       0,
       "GAGWIRE.DAT:7: joke 4 (counter 4 shows it next): \"Été ça?\" / Oui, Ñandú Σ.\n"},
      {{"find", "ñANDÚ σ"},
       0,
       "GAGWIRE.DAT:7: joke 4 (counter 4 shows it next): \"Été ça?\" / Oui, Ñandú Σ.\n"},
      {{"find", "JuM"}, 1, ""},
  };
  for (const Case& c : cases) {
    // Inserting 12 bytes before the end puts the new joke just ahead of the marker, as joke 4. The
    // literals are split after \x87 and \xA5 because a hex escape takes in every hex digit after
    // it, and the next piece starts with an a.
    MemoryFileSystem files;
    // With letters of both cases beyond ASCII.
    files.files["GAGWIRE.DAT"].bytes = std::string(kList).insert(std::string(kList).size() - 12,
                                                                 "\"\x90t\x82 \x87"
                                                                 "a?\"\r\nOui, \xA5"
                                                                 "and\xA3 \xE4.\r\n");
    const AdminResult result = testing::run_admin_on(files, c.args);
    EXPECT_EQ(result.status, c.status) << c.args[1] << ":\n" << result.errors;
    EXPECT_EQ(result.output, c.output) << c.args[1];
  }
}

TEST(ListToolsTest, StatsTellsTheCycleTheLongestLinesAndDuplicates) {
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = kList;
  files.files["GAGWIRE.CNT"].bytes = " 2 \r\n";
  const AdminResult result = testing::run_admin_on(files, {"stats"});
  EXPECT_EQ(result.status, 0) << result.errors;
  // Each piece is looked for on its own, so the output around them is not pinned, nor is what
  // follows "on " in the second.
  for (const std::string piece :
       {"GAGWIRE.DAT: 3 jokes\n",
        "next run: joke 2; the list comes round to joke 1 again in 2 runs, on ",
        "longest line: 33 characters, line 1 (joke 1): \"Why did the modem",
        "duplicates: 1 joke the same as one before them"}) {
    EXPECT_NE(result.output.find(piece), std::string::npos) << piece << ":\n" << result.output;
  }
  // A list without its marker must end stats with status 1 and the reason among the errors.
  files.files["GAGWIRE.DAT"].bytes = "Q\r\nA\r\n";
  const AdminResult broken = testing::run_admin_on(files, {"stats"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.errors.find("GAGWIRE.DAT: it has no end-of-list marker"), std::string::npos)
      << broken.errors;
}

// A list long enough to be read in several batches on several threads:
// the longest lines, the duplicates and the jokes found, wherever they
// stand, with the line numbers of an editor past a line that holds a LF,
// and the jokes after the marker left out.
TEST(ListToolsTest, StatsAndFindOnALongList) {
  // Counted from 0, joke k has its lines at indexes 2k - 2 and 2k - 1: joke 5 at 8 and 9. The
  // changes below use this form.
  const std::size_t jokes = 30000;
  std::vector<std::string> lines;
  for (std::size_t k = 1; k <= jokes; ++k) {
    lines.push_back("Joke " + std::to_string(k) + "?");
    lines.push_back("Answer " + std::to_string(k) + ".");
  }
  lines[2 * 5 - 2] = "Joke 5?\nmore";
  // Joke 20000 repeats joke 7 in other letter case and with one more blank, so it must count as a
  // duplicate.
  lines[2 * 20000 - 2] = "JOKE 7 ?";
  lines[2 * 20000 - 1] = "answer 7.";
  // Jokes 25000 and 29999 both copy joke 8. Each copy counts, so with joke 20000 the duplicates
  // come to 3.
  lines[2 * 25000 - 2] = lines[2 * 8 - 2];
  lines[2 * 25000 - 1] = lines[2 * 8 - 1];
  lines[2 * 29999 - 2] = lines[2 * 8 - 2];
  lines[2 * 29999 - 1] = lines[2 * 8 - 1];
  // Two lines of equal length and a shorter one pin the order, longest first and then by place in
  // the list. They also pin the cut: 70 characters are shown as 60 and three dots, while 60 are
  // shown whole.
  lines[2 * 12000 - 1] = std::string(70, 'b');
  lines[2 * 28000 - 2] = std::string(70, 'a');
  lines[2 * 3 - 2] = std::string(60, 'c');
  std::string list;
  for (const std::string& line : lines) list += line + "\r\n";
  // After the marker: neither a duplicate nor found.
  list += "JuM BoTaRi\r\nJOKE 7 ?\r\nanswer 7.\r\n";
  // Line 9 holds a LF: the editor's lines after it are one further on.
  const auto editor_line = [](std::size_t index) { return index + (index > 8 ? 2 : 1); };

  MemoryFileSystem files;
  files.files["LONG.DAT"].bytes = list;
  const AdminResult stats = testing::run_admin_on(files, {"stats", "LONG.DAT"});
  EXPECT_EQ(
      stats.output,
      "LONG.DAT: 30000 jokes\n"
      "longest line: 70 characters, line " +
          std::to_string(editor_line(2 * 12000 - 1)) + " (joke 12000): \"" + std::string(60, 'b') +
          "...\"\n"
          "longest line: 70 characters, line " +
          std::to_string(editor_line(2 * 28000 - 2)) + " (joke 28000): \"" + std::string(60, 'a') +
          "...\"\n"
          "longest line: 60 characters, line 5 (joke 3): \"" +
          std::string(60, 'c') +
          "\"\n"
          "duplicates: 3 jokes the same as one before them (see gagwire-admin check)\n");

  // The blank before the 7 and the full stop after it keep out answers such as 17 and 70.
  const AdminResult found = testing::run_admin_on(files, {"find", "ANSWER 7.", "LONG.DAT"});
  EXPECT_EQ(found.output, "LONG.DAT:" + std::to_string(editor_line(12)) +
                              ": joke 7 (counter 7 shows it next): Joke 7? / Answer 7.\n"
                              "LONG.DAT:" +
                              std::to_string(editor_line(2 * 20000 - 2)) +
                              ": joke 20000 (counter 20000 shows it next): JOKE 7 ? / answer "
                              "7.\n");
}

// Splits at CR LF and drops it, so a lone LF would stay inside its line. The bytes must end with
// CR LF, as both lists passed here do.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(ListToolsTest, ShuffleKeepsTheJokesAndTheOldListAndShowsTheFirstNext) {
  std::string list;
  for (int k = 1; k <= 20; ++k)
    list += "Q" + std::to_string(k) + "\r\nA" + std::to_string(k) + "\r\n";
  list += "JuM BoTaRi\r\n";
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = list;
  files.files["GAGWIRE.CNT"].bytes = " 7 \r\n";
  const AdminResult result = testing::run_admin_on(files, {"shuffle", "--seed=42"});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output,
            "GAGWIRE.DAT: 20 jokes in a new order (seed 42); the old list is in GAGWIRE.BAK\n"
            "GAGWIRE.CNT: set to 1, so the next run shows the first joke of the new order\n");
  EXPECT_EQ(files.files["GAGWIRE.BAK"].bytes, list);
  EXPECT_EQ(files.files["GAGWIRE.CNT"].bytes, " 1 \r\n");
  const std::string shuffled = files.files["GAGWIRE.DAT"].bytes;
  EXPECT_NE(shuffled, list);
  // Each joke keeps its two lines together.
  std::vector<std::string> old_lines = lines_of(list), new_lines = lines_of(shuffled);
  ASSERT_EQ(new_lines.size(), old_lines.size());
  // Q12 and A12 both leave 12 without their first letter, so a joke torn apart shows as a
  // mismatch. The marker is the 41st line and has no partner, so the loop ends before it.
  for (std::size_t i = 0; i + 1 < new_lines.size(); i += 2)
    EXPECT_EQ(new_lines[i].substr(1), new_lines[i + 1].substr(1)) << shuffled;
  // Once sorted, the two lists match only if no line was lost, added or changed.
  std::sort(old_lines.begin(), old_lines.end());
  std::sort(new_lines.begin(), new_lines.end());
  EXPECT_EQ(new_lines, old_lines);

  const AdminResult next = testing::run_admin_on(files, {"next"});
  EXPECT_NE(next.output.find("shows joke 1 of 20"), std::string::npos) << next.output;
  EXPECT_NE(next.output.find(lines_of(shuffled)[0]), std::string::npos) << next.output;

  // The same seed, the same order.
  files.files["GAGWIRE.DAT"].bytes = list;
  // The order depends on the list as well as the seed, so the old list is put back first. This run
  // also covers the seed given as a separate argument.
  EXPECT_EQ(testing::run_admin_on(files, {"shuffle", "--seed", "42"}).status, 0);
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, shuffled);
  // A seed that is not a number gives status 2.
  EXPECT_EQ(testing::run_admin_on(files, {"shuffle", "--seed=x"}).status, 2);
}

// The manual promises one order for each seed on every host: the orders
// are pinned here, one of them leaving jokes where they were, as a fair
// shuffle does now and then.
TEST(ListToolsTest, ShuffleGivesEachSeedItsOwnOrder) {
  struct Case {
    const char* seed;
    std::vector<int> order;  // the jokes' old numbers, in their new order
  } cases[] = {
      {"0", {3, 1, 2, 4, 5}},
      {"1", {2, 5, 1, 3, 4}},
      {"42", {3, 4, 5, 1, 2}},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    std::string list;
    for (int k = 1; k <= 5; ++k)
      list += "Q" + std::to_string(k) + "\r\nA" + std::to_string(k) + "\r\n";
    files.files["GAGWIRE.DAT"].bytes = list + "JuM BoTaRi\r\n";
    ASSERT_EQ(testing::run_admin_on(files, {"shuffle", std::string("--seed=") + c.seed}).status, 0);
    std::string expected;
    // Builds the list the order stands for: seed 0 puts Q3 and A3 first, then Q1 and A1, and
    // leaves jokes 4 and 5 in place.
    for (int k : c.order)
      expected += "Q" + std::to_string(k) + "\r\nA" + std::to_string(k) + "\r\n";
    EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, expected + "JuM BoTaRi\r\n") << "seed " << c.seed;
  }
}

}  // namespace
}  // namespace gagwire
