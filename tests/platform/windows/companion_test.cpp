// The companion as a Windows sysop meets it, under wine: the board's files
// named in any letter case.

#include <gtest/gtest.h>

#include <string>

#include "platform/file_name_case.h"
#include "tests/support/windows/program_process.h"
#include "tests/support/windows/scratch_directory.h"

namespace gagwire {
namespace {

using testing::ScratchDirectory;

// Cuts the program's path at its last "gagwire.exe", which keeps the directory and its trailing
// separator, and puts the companion's name there. Only the path is quoted, so it may hold spaces;
// the arguments follow as given, and one with a space needs its own quotes.
std::wstring admin_command(const std::wstring& arguments) {
  std::wstring path = testing::program_path();
  return L"\"" + path.substr(0, path.rfind(L"gagwire.exe")) + L"gagwire-admin.exe\" " + arguments;
}

TEST(WindowsCompanionTest, NamesCompareAsTheFileSystemComparesThem) {
  // Letter case is ignored, beyond ASCII too (ö and Ö), but length counts: a trailing space or a
  // missing last letter makes another name.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"gagwire.dat", "GAGWIRE.DAT", true},   {"GagWire.Dat", "GAGWIRE.DAT", true},
      {"GAGWIRE.DAT", "GAGWIRE.DAT", true},   {"blödel.dat", "BLÖDEL.DAT", true},
      {"GAGWIRE.DAT ", "GAGWIRE.DAT", false}, {"GAGWIRE.DA", "GAGWIRE.DAT", false},
      {"GAGWIRE.BAK", "GAGWIRE.DAT", false},
  };
  for (const auto& c : cases) EXPECT_EQ(same_file_name(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(WindowsCompanionTest, TheBoardsListInAnyLetterCaseHasItsCounterAndCycle) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.DAT", "Q1\r\nA1\r\nQ2\r\nA2\r\nJuM BoTaRi\r\n");
  // Two question and answer pairs with the counter at 2 give "joke 2 of 2".
  dir.write("GAGWIRE.CNT", " 2 \r\n");
  const struct {
    const wchar_t* arguments;
    // A fragment looked for anywhere in the output, so other text around it does not matter.
    const char* told;
  } cases[] = {
      {L"check gagwire.dat", "GAGWIRE.CNT: the next run shows joke 2 of 2"},
      {L"check GagWire.Dat", "GAGWIRE.CNT: the next run shows joke 2 of 2"},
      {L"stats gagwire.dat", "next run: joke 2;"},
  };
  for (const auto& c : cases) {
    const testing::ProgramResult result = testing::run_command_line(admin_command(c.arguments));
    EXPECT_EQ(result.exit_code, 0u) << result.errors;
    EXPECT_NE(result.output.find(c.told), std::string::npos) << result.output;
  }
}

}  // namespace
}  // namespace gagwire
