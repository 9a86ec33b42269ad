// Fuzzes gagwire-admin import over any source text, through the program's
// entry, in memory.
//
// Beyond the sanitizers (no crash, no hang) it checks what import
// promises: a list it writes checks clean, with warnings counted (but for
// the rules on UTF-8 text and on text in another code page, which are for
// lists made elsewhere: import takes code page 437 bytes as decoded,
// whatever other text they happen to read as), and
// exporting that list and importing the export gives back the same bytes;
// when it fails, it leaves the old list as it was.
//
// Input: one flag byte (bit 0: --replace, bits 1-2: the format, none,
// paragraph, fortune or list), then the source's bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace {

using gagwire::testing::AdminResult;
using gagwire::testing::MemoryFileSystem;

constexpr char kOldList[] = "old list\r\n";
const char* const kFormats[] = {nullptr, "--format=paragraph", "--format=fortune", "--format=list"};

using gagwire::fuzzing::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t flags = data[0];
  MemoryFileSystem files;
  files.files["source.txt"].bytes.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  files.files["GAGWIRE.DAT"].bytes = kOldList;

  std::vector<std::string> args = {"import"};
  if (flags & 1) args.push_back("--replace");
  if (const char* format = kFormats[flags >> 1 & 3]) args.push_back(format);
  args.push_back("source.txt");
  const AdminResult imported = gagwire::testing::run_admin_on(files, args);
  check(imported.status == 0 || imported.status == 1, "import succeeds or fails");
  check(files.open_handles() == 0, "every file closed");
  if (imported.status != 0) {
    check(files.files["GAGWIRE.DAT"].bytes == kOldList, "a failed import leaves the list");
    return 0;
  }

  const std::string list = files.files["GAGWIRE.DAT"].bytes;
  files.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
  const AdminResult checked =
      gagwire::testing::run_admin_on(files, {"check", "--strict", "GAGWIRE.DAT"});
  for (std::size_t at = 0; at < checked.errors.size();) {
    const std::size_t end = checked.errors.find('\n', at);
    check(checked.errors.find("holds UTF-8 text", at) < end ||
              checked.errors.find("rather than as the board's code page 437", at) < end,
          "an imported list checks clean");
    at = end + 1;
  }

  const AdminResult exported = gagwire::testing::run_admin_on(files, {"export"});
  check(exported.status == 0 && exported.errors.empty(), "an imported list exports cleanly");
  files.files.erase("GAGWIRE.DAT");
  const AdminResult again = gagwire::testing::run_admin_on(files, {"import", "-"}, exported.output);
  check(again.status == 0, "an export imports");
  check(files.files["GAGWIRE.DAT"].bytes == list, "export and import give back the list");
  return 0;
}
