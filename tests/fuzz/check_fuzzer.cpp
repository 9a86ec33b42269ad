// Fuzzes gagwire-admin's read-only commands over any board: check, next
// and preview on an arbitrary joke list, counter file and display file in
// memory, through the program's entry.
//
// Beyond the sanitizers (no crash, no hang) it checks what they promise:
// no file changed, an exit status of 0 or 1 that check gives exactly when
// it wrote an error, every message in the GNU form, a summary line for
// every list that could be opened, and the same summary and status when
// messages past the first hundred are only counted.
//
// Input: one flag byte (bit 0: a counter file, bit 1: a display file),
// then the list, counter and display file bytes, separated by "\n%%\n".

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace {

using gagwire::testing::AdminResult;
using gagwire::testing::MemoryFileSystem;

using gagwire::fuzzing::check;

std::map<std::string, std::string> contents(const MemoryFileSystem& files) {
  std::map<std::string, std::string> bytes;
  for (const auto& [name, entry] : files.files) bytes[name] = entry.bytes;
  return bytes;
}

// Every line of `errors` in the form "gagwire-admin: FILE...", with
// "error:" in it counted.
int count_errors(const std::string& errors) {
  int count = 0;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) {
    check(line.rfind("gagwire-admin: GAGWIRE.", 0) == 0, "a message in the GNU form");
    const std::size_t colon = line.find(": ", 15);
    check(colon != std::string::npos, "a message with its place");
    if (line.find(": error: ") != std::string::npos) ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t flags = data[0];
  std::vector<std::string> fields = gagwire::fuzzing::split_fields(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  fields.resize(3);

  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = fields[0];
  if (flags & 1) files.files["GAGWIRE.CNT"].bytes = fields[1];
  if (flags & 2) files.files["GAGWIRE.PCB"].bytes = fields[2];
  const auto before = contents(files);

  const AdminResult checked = gagwire::testing::run_admin_on(files, {"check", "--all"});
  const int errors = count_errors(checked.errors);
  check(checked.status == (errors > 0 ? 1 : 0), "check fails exactly when it finds an error");
  check(checked.output.rfind("GAGWIRE.DAT: ", 0) == 0, "a summary of the list");
  const AdminResult limited = gagwire::testing::run_admin_on(files, {"check"});
  check(limited.output == checked.output && limited.status == checked.status,
        "the messages left out are counted as those shown");

  const AdminResult next = gagwire::testing::run_admin_on(files, {"next", "-n", "3"});
  check(next.status == 0 || next.status == 1, "next succeeds or tells of a failing run");
  check(next.errors.empty(), "next writes its forecast to standard output");
  check(next.output.rfind("run 1 ", 0) == 0, "a forecast of the next run");

  const AdminResult previewed = gagwire::testing::run_admin_on(files, {"preview", "--color"});
  for (char c : previewed.output) {
    const auto byte = static_cast<unsigned char>(c);
    check(byte >= 0x20 || c == '\n' || c == '\x1b',
          "no control byte of the file reaches the terminal");
  }
  check(files.open_handles() == 0, "every file closed");
  check(contents(files) == before, "no file changed");
  return 0;
}
