// Fuzzes a whole run in memory: arbitrary option text, counter file, data
// file and old display file, and one host call that may fail, through the
// pass, the screen (in cells) and the end sequence.
//
// Beyond the sanitizers it checks what every run must leave: no file
// open, the data file untouched, standard output holding only failure
// reports (and the end prompt after one, on the console), the exit status
// to match, and a counter file that the next run reads back as the text
// it holds.
//
// Input: four header bytes (the failing call kind, which of its calls,
// the host error, and flags for the console and which files exist), then
// the option text, counter, data and display file bytes, separated by
// "\n%%\n".

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_status.h"
#include "app/format_single.h"
#include "app/parse_number.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"

namespace {

using namespace gagwire;
using namespace gagwire::testing;
using Call = MemoryFileSystem::Call;

constexpr std::string_view kPrompt = "\r\nHit any key to return to system\r\n";
constexpr Call kCalls[] = {Call::kOpenForReading, Call::kOpenForWriting, Call::kRead,
                           Call::kWrite,          Call::kTruncate,       Call::kClose};
constexpr ErrorCause kErrors[] = {ErrorCause::kIoError,      ErrorCause::kMediumFull,
                                  ErrorCause::kAccessDenied, ErrorCause::kLocked,
                                  ErrorCause::kNoHandle,     ErrorCause::kReadOnlyMedium,
                                  ErrorCause::kNotFound,     ErrorCause::kNone};

using gagwire::fuzzing::check;

// Whether a number text is a power of ten: its only significant digit is 1.
bool power_of_ten(const std::string& text) {
  std::string mantissa = text.substr(0, text.find('E'));
  std::erase_if(mantissa, [](char c) { return c < '1' || c > '9'; });
  return mantissa == "1";
}

// How many failure reports `output` begins with, and what follows them.
int count_reports(std::string_view& output) {
  int reports = 0;
  for (;;) {
    if (!output.starts_with("\r\n")) return reports;
    std::size_t end = output.find("\r\n", 2);
    if (end == std::string_view::npos) return reports;
    std::string_view line = output.substr(2, end - 2);
    std::size_t in = line.find(" in module ");
    if (in == std::string_view::npos || line.size() != in + 40) return reports;
    check(line.substr(0, in) != "Unprintable error", "a failure with a message");
    output.remove_prefix(end + 2);
    ++reports;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint8_t call_byte = data[0], nth_byte = data[1], error_byte = data[2];
  const std::uint8_t flags = data[3];
  std::vector<std::string> fields = gagwire::fuzzing::split_fields(
      std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
  fields.resize(4);
  const std::string& option = fields[0];

  MemoryRun run;
  MemoryFileSystem& fs = run.fs;
  const bool counter_exists = flags & 4, data_exists = flags & 8, display_exists = flags & 16;
  if (counter_exists) fs.files["GAGWIRE.CNT"].bytes = fields[1];
  if (data_exists) fs.files["GAGWIRE.DAT"].bytes = fields[2];
  if (display_exists) fs.files["GAGWIRE.PCB"] = {fields[3], (flags & 32) != 0, (flags & 64) != 0};
  const ErrorCause error = kErrors[error_byte % std::size(kErrors)];
  // Error 0 stands for a write that takes only part of its block (or
  // nothing); any other call has no such outcome.
  const int call = call_byte % 7;  // 0: no fault
  const bool faulty = call != 0 && (error != ErrorCause::kNone || kCalls[call - 1] == Call::kWrite);
  if (faulty) fs.fail(kCalls[call - 1], nth_byte % 8 + 1, error, error_byte / 8 % 4);
  const std::string old_counter = fields[1];

  // The prompt follows a failure only when both standard streams are the
  // console.
  const bool prompts = (flags & 1) != 0 && (flags & 2) != 0;
  run.prompts = prompts;
  run.go(option);
  check(!run.files_left_open, "every file closed at the end");
  check(fs.open_handles() == 0, "every handle released");
  if (data_exists) check(fs.files["GAGWIRE.DAT"].bytes == fields[2], "the data file untouched");

  std::string_view rest = run.output.written;
  const int reports = count_reports(rest);
  const bool failed = reports > 0;
  check(run.status == (failed ? kExitFailure : kExitSuccess), "the exit status matches the end");
  const bool prompt = failed && prompts;
  check(rest == (prompt ? kPrompt : ""), "nothing but reports and the prompt");

  // Unless a write was made to fail, a counter file the run rewrote holds
  // one number text and a blank, which reads back as that very text (a
  // power of ten may read back as the single just below it).
  auto counter = fs.files.find("GAGWIRE.CNT");
  const bool rewritten =
      counter != fs.files.end() && !(counter_exists && counter->second.bytes == old_counter);
  if (!faulty && rewritten) {
    const std::string& bytes = counter->second.bytes;
    check(bytes.size() >= 5 && bytes.ends_with(" \r\n"), "a counter line and its blank");
    const std::string text = bytes.substr(0, bytes.size() - 3);
    constexpr Site kSite{Module::kGagwire, 0};
    const std::string again = format_single(store_single(parse_number(text, kSite), kSite));
    check(again == text || power_of_ten(text), "the counter reads back as the text written");
  }
  return 0;
}
