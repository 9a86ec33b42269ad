// The program on a Windows console, under wine, with no window: each run
// goes to a pseudo console through console_probe, which plays the user and
// reads every cell back with ReadConsoleOutputW. A normal run must leave
// the golden screen; the end prompt must come after the line that tells the
// failure, take one new key and put the keyboard back; Ctrl-C during a run must give the console
// back. (Wine gives no Ctrl-Break event to a console program: GenerateConsoleCtrlEvent fails there,
// so Ctrl-Break is the same handler untested.)

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden_screen.h"
#include "tests/support/memory_run.h"
#include "tests/support/windows/program_process.h"
#include "tests/support/windows/pseudo_console.h"
#include "tests/support/windows/scratch_directory.h"

namespace gagwire {
namespace {

using testing::ScratchDirectory;

// STATUS_CONTROL_C_EXIT: Windows' end of a process on Ctrl-C.
constexpr unsigned long kEndedByControlEvent = 0xC000013A;

const std::string kGoldenJokes =
    testing::kGoldenFirstLine + "\r\n" + testing::kGoldenSecondLine + "\r\nJuM BoTaRi\r\n";

// What console_probe wrote about a run.
struct Probe {
  bool ended = false;
  unsigned long exit_code = 0;
  bool saw_prompt = false;
  bool still_waiting = false;
  int cursor_row = 0;
  int cursor_column = 0;
  bool cursor_visible = false;
  unsigned long cursor_size = 0;
  unsigned long cursor_size_before = 0;
  unsigned long mode_before = 0;
  unsigned long mode_after = 0;
  std::vector<std::string> rows;        // 25 rows of 80 glyphs in UTF-8
  std::vector<std::string> attributes;  // 25 rows of 80 two-digit hex
  std::string screen_text() const {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
  }
};

// Runs `program` with `actions` (see console_probe.cpp) in the scratch
// directory, on a pseudo console of its own.
Probe probe(const ScratchDirectory& dir, const std::string& actions,
            const std::wstring& program = testing::program_path(),
            const std::wstring& arguments = L"") {
  const std::wstring result_file = dir.path() + L"\\probe.result";
  const std::wstring command_line =
      L"\"" + testing::test_program_path(L"console_probe.exe") + L"\" \"" + result_file + L"\" \"" +
      std::wstring(actions.begin(), actions.end()) + L"\" \"" + program + L"\" " + arguments;
  EXPECT_EQ(testing::run_in_pseudo_console(command_line), 0u);

  std::istringstream in(dir.read("probe.result"));
  Probe result;
  std::string word;
  in >> word >> result.ended >> word >> result.exit_code >> word >> result.saw_prompt >> word >>
      result.still_waiting >> word >> result.cursor_row >> result.cursor_column >>
      result.cursor_visible >> result.cursor_size >> result.cursor_size_before >> word >>
      result.mode_before >> result.mode_after;
  std::string line;
  std::getline(in, line);
  for (int row = 0; row < 25 && std::getline(in, line); ++row) result.rows.push_back(line);
  for (int row = 0; row < 25 && std::getline(in, line); ++row) result.attributes.push_back(line);
  EXPECT_EQ(result.attributes.size(), 25u) << "the probe wrote no whole screen";
  return result;
}

TEST(WindowsConsoleTest, NormalRunLeavesTheGoldenScreenCellForCell) {
  const testing::GoldenScreen golden = testing::load_golden("normal");
  ASSERT_FALSE(golden.rows.empty());
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT", kGoldenJokes);
  const Probe run = probe(dir, "");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 0u);
  ASSERT_EQ(run.rows.size(), 25u);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(run.rows[row - 1], golden.rows[row - 1]) << "glyphs of row " << row;
    for (int column = 1; column <= 80; ++column) {
      // The console shows no blink; the golden normal screen has none.
      const std::string shown = run.attributes[row - 1].substr((column - 1) * 2, 2);
      ASSERT_EQ(std::stoi(shown, nullptr, 16), golden.attribute(row, column) & 0x7F)
          << "attribute of row " << row << " column " << column;
    }
  }
  EXPECT_EQ(run.cursor_row, golden.cursor_row);
  EXPECT_EQ(run.cursor_column, std::min(golden.cursor_column, 80));
  // Hidden during the run, shown again in its own shape at the end.
  EXPECT_TRUE(run.cursor_visible);
  EXPECT_EQ(run.cursor_size, run.cursor_size_before);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n");
}

TEST(WindowsConsoleTest, TheEndPromptTakesOneNewKeyAndGivesTheKeyboardBack) {
  const struct {
    const char* name;
    const char* actions;
  } cases[] = {
      {"a key", "pk"},
      {"Ctrl-C, a key like any other", "pc"},
      {"a key typed ahead is discarded", "tpwk"},
      {"shift alone is no key", "pswk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;  // no counter file: the run fails and prompts
    const Probe run = probe(dir, c.actions);
    EXPECT_TRUE(run.saw_prompt);
    EXPECT_TRUE(run.still_waiting);
    ASSERT_TRUE(run.ended) << run.screen_text();
    EXPECT_EQ(run.exit_code, 1u);
    EXPECT_NE(run.screen_text().find("File not found in module GAGWIRE  at address"),
              std::string::npos)
        << run.screen_text();
    // What went wrong stands above the prompt, where a window that closes
    // once the key is pressed has shown it.
    const std::size_t told = run.screen_text().find("gagwire: GAGWIRE.CNT: ");
    EXPECT_LT(told, run.screen_text().find("Hit any key to return to system")) << run.screen_text();
    EXPECT_EQ(run.mode_after, run.mode_before);
    EXPECT_TRUE(run.cursor_visible);
  }
}

TEST(WindowsConsoleTest, CtrlCWhileARunWaitsGivesTheConsoleBack) {
  // The run waits for the lock that another run holds, with the console
  // taken over, when Ctrl-C ends it.
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT", kGoldenJokes);
  const Probe run = probe(dir, "lhc");
  EXPECT_TRUE(run.saw_prompt) << "the run never took the console over";
  ASSERT_TRUE(run.ended);
  // Meanwhile it says what it waits for.
  EXPECT_NE(
      run.screen_text().find("gagwire: another run holds GAGWIRE.LCK; waiting up to 10 seconds"),
      std::string::npos)
      << run.screen_text();
  // The system ends the process as it would have: Windows with its status
  // for Ctrl-C, wine's own handler with 0.
  EXPECT_TRUE(run.exit_code == kEndedByControlEvent || run.exit_code == 0) << run.exit_code;
  EXPECT_TRUE(run.cursor_visible);
  EXPECT_EQ(run.cursor_size, run.cursor_size_before);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 1 \r\n");
}

// The companion's text on a console shows as its characters, whatever the
// console's code page, and preview's colours as the console's own.
TEST(WindowsConsoleTest, TheCompanionShowsAccentsFramesAndColours) {
  std::wstring admin = testing::program_path();
  admin = admin.substr(0, admin.rfind(L"gagwire.exe")) + L"gagwire-admin.exe";
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT",
            "Why did the caf\x82 close early?\r\nIt ran out of cr\x8Ame.\r\n"
            "JuM BoTaRi\r\n");
  dir.write("GAGWIRE.PCB", "@X1E\xDA\xC4\xBF@X07\r\n@X0Acaf\x82@X07\r\n");

  const Probe next = probe(dir, "", admin, L"next");
  ASSERT_TRUE(next.ended);
  EXPECT_EQ(next.exit_code, 0u);
  EXPECT_NE(next.screen_text().find("    Why did the café close early?"), std::string::npos)
      << next.screen_text();
  EXPECT_NE(next.screen_text().find("    It ran out of crème."), std::string::npos)
      << next.screen_text();

  const Probe preview = probe(dir, "", admin, L"preview --color=always");
  ASSERT_TRUE(preview.ended);
  EXPECT_EQ(preview.exit_code, 0u);
  const std::string screen = preview.screen_text();
  const std::size_t frame = screen.find("┌─┐");
  ASSERT_NE(frame, std::string::npos) << screen;
  EXPECT_EQ(screen.find('\x1b'), std::string::npos) << "escapes shown as text: " << screen;
  EXPECT_NE(screen.find("café"), std::string::npos) << screen;
  // The frame in yellow on blue, the word in light green on black.
  const int frame_row = static_cast<int>(std::count(screen.begin(), screen.begin() + frame, '\n'));
  EXPECT_EQ(preview.attributes[frame_row].substr(0, 6), "1E1E1E");
  EXPECT_EQ(preview.attributes[frame_row + 1].substr(0, 8), "0A0A0A0A");
  EXPECT_EQ(preview.mode_after, preview.mode_before);
}

// The companion's text to a pipe or a file is UTF-8, which the console's
// own tools show right once the console's code page is UTF-8's, as the
// README tells: "chcp 65001", then more and type.
TEST(WindowsConsoleTest, TheCompanionsTextShowsRightThroughMoreAndTypeAtCodePage65001) {
  std::wstring admin = testing::program_path();
  admin = admin.substr(0, admin.rfind(L"gagwire.exe")) + L"gagwire-admin.exe";
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT",
            "Why did J\x81rgen close the caf\x82?\r\nIt ran out of cr\x8Ame.\r\n"
            "JuM BoTaRi\r\n");
  const std::string shown = std::string(admin.begin(), admin.end());
  const struct {
    const char* name;
    std::string batch;
  } cases[] = {
      {"more", "@\"" + shown + "\" find close | more\r\n"},
      {"type", "@\"" + shown + "\" find close >found.txt\r\n@type found.txt\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("SHOW.BAT", "@chcp 65001 >NUL\r\n" + c.batch);
    const Probe run = probe(dir, "", L"C:\\windows\\system32\\cmd.exe", L"/c SHOW.BAT");
    ASSERT_TRUE(run.ended);
    EXPECT_NE(run.screen_text().find("Why did Jürgen close the café?"), std::string::npos)
        << run.screen_text();
  }
}

TEST(WindowsConsoleTest, AnUnexpectedExceptionGivesTheConsoleBack) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT", kGoldenJokes);
  const Probe run = probe(dir, "", testing::test_program_path(L"gagwire_faulty.exe"));
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exit_code, 1u);
  EXPECT_NE(run.screen_text().find("internal error: a fault planted for the test"),
            std::string::npos)
      << run.screen_text();
  EXPECT_TRUE(run.cursor_visible);
}

}  // namespace
}  // namespace gagwire
