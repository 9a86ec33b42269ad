// gagwire-admin import over every fortune file that Debian's fortunes and
// fortunes-min packages install: real collections with bells, backspace
// overstrike, art, verse and tables. None fails whole, every list written
// checks clean with --strict, and the summary of each file is printed, so
// that a run of the test tells what each file gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;

constexpr char kFortunes[] = "/usr/share/games/fortunes";

// The lines of `errors` that report errors, which no file may give: one
// without any entry that fits says so with "no joke to write" alone.
std::string error_lines(const std::string& errors) {
  std::istringstream lines(errors);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": error: ") != std::string::npos) found += line + "\n";
    if (line.find(": ") != std::string::npos && line.find(": note: ") == std::string::npos &&
        line.find(": warning: ") == std::string::npos &&
        line.find("no joke to write") == std::string::npos) {
      found += line + "\n";
    }
  }
  return found;
}

TEST(FortuneFilesTest, EveryFileImportsAndItsListChecksClean) {
  std::error_code error;
  if (!std::filesystem::is_directory(kFortunes, error)) {
    GTEST_SKIP() << "SKIP: " << kFortunes << " is missing (install fortunes and fortunes-min)";
  }
  int files_read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kFortunes)) {
    const std::filesystem::path path = entry.path();
    // The .dat indexes are binary, and the .u8 names are links to the
    // files themselves.
    if (path.extension() == ".dat" || path.extension() == ".u8" || entry.is_symlink() ||
        !entry.is_regular_file()) {
      continue;
    }
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    MemoryFileSystem files;
    files.files[name].bytes.assign(std::istreambuf_iterator<char>(in), {});
    ++files_read;

    const AdminResult imported = testing::run_admin_on(files, {"import", "-v", name});
    EXPECT_EQ(error_lines(imported.errors), "") << name;
    std::cout << imported.output;
    if (imported.status != 0) {
      // Only a file that has nothing to give may write nothing.
      EXPECT_NE(imported.output.find(": 0 taken"), std::string::npos) << name << ":\n"
                                                                      << imported.errors;
      continue;
    }
    const AdminResult checked = testing::run_admin_on(files, {"check", "--strict", "GAGWIRE.DAT"});
    EXPECT_EQ(checked.status, 0) << name << ":\n" << checked.errors;
    EXPECT_EQ(checked.errors, "") << name;
  }
  EXPECT_GT(files_read, 0) << "no fortune file in " << kFortunes;
}

}  // namespace
}  // namespace gagwire
