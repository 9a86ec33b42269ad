// The companion on Windows with names beyond ASCII: French, Polish and
// Greek letters in a folder given with -C, in the source it imports and in
// the files it writes, all reached as the names the user typed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/windows/program_process.h"
#include "tests/support/windows/scratch_directory.h"

namespace gagwire {
namespace {

using testing::ScratchDirectory;

std::wstring admin_path() {
  std::wstring path = testing::program_path();
  return path.substr(0, path.rfind(L"gagwire.exe")) + L"gagwire-admin.exe";
}

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(WindowsWideNamesTest, TheCompanionReachesEveryNameAsTyped) {
  ScratchDirectory dir;
  const std::filesystem::path board = std::filesystem::path(dir.path()) / L"Łódź Sysop Ω";
  std::filesystem::create_directory(board);
  write(board / L"blagues à lire ő.txt", "Why did the café close early?\nIt ran out of crème.\n");
  write(board / L"GAGWIRE.CNT", " 1 \r\n");
  const std::wstring admin = L"\"" + admin_path() + L"\" -C \"" + board.wstring() + L"\" ";

  const struct {
    const char* name;
    std::wstring arguments;
    const char* output;  // the start of standard output
  } cases[] = {
      {"import", L"import -o GAGWIRE.DAT \"blagues à lire ő.txt\"", "blagues à lire ő.txt: "},
      {"check", L"check", "GAGWIRE.DAT: 1 joke"},
      {"next", L"next", "run 1 shows joke 1 of 1"},
      {"export", L"export -o \"épreuve Ω.txt\"", ""},
      {"preview", L"preview --color=never \"ça Ω.PCB\"", "caf"},
  };
  write(board / L"ça Ω.PCB", "@X0Acaf\x82@X07\r\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ProgramResult result = testing::run_command_line(admin + c.arguments);
    EXPECT_EQ(result.exit_code, 0u) << result.errors;
    EXPECT_TRUE(result.output.starts_with(c.output)) << result.output;
  }
  // The list holds the joke in code page 437, the export gives it back as
  // UTF-8 text in Windows line ends.
  EXPECT_EQ(bytes_of(board / L"GAGWIRE.DAT"),
            "Why did the caf\x82 close early?\r\nIt ran out of cr\x8Ame.\r\nJuM BoTaRi\r\n");
  EXPECT_EQ(bytes_of(board / L"épreuve Ω.txt"),
            "Why did the café close early?\r\nIt ran out of crème.\r\n");

  const testing::ProgramResult missing =
      testing::run_command_line(L"\"" + admin_path() + L"\" -C \"" + dir.path() + L"\\Ærø\" check");
  EXPECT_EQ(missing.exit_code, 1u);
  EXPECT_TRUE(missing.errors.starts_with("gagwire-admin: cannot change to directory '" +
                                         std::filesystem::path(dir.path()).string() + "\\Ærø'"))
      << missing.errors;
}

}  // namespace
}  // namespace gagwire
