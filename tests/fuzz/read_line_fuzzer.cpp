// Fuzzes read_line over arbitrary file bytes fetched in arbitrary pieces,
// and with a fetch that fails, against a byte-at-a-time model of the line
// rules: only CR ends a line and a LF right behind it is dropped, a LF
// alone stays and so does a CR right behind a LF, NUL bytes are dropped,
// the first Ctrl-Z ends the file, and a line of 32,767 bytes fails.
//
// Input: one byte for the number of fetch limits (0 to 7), that many
// limits, one byte choosing a failing fetch, then the file's bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/memory_file_system.h"
#include "textio/text_file.h"

namespace {

using gagwire::RunError;
using gagwire::Site;
using gagwire::TextFile;
using gagwire::testing::MemoryFileSystem;

constexpr Site kSite{gagwire::Module::kGagwire, 0x0259};

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The lines of `bytes` by the rules, one byte at a time, and the failure
// that ends the reading: 62 at the end, or 5 for a line too long.
struct ModelResult {
  std::vector<std::string> lines;
  std::uint16_t failure;
};

ModelResult model(const std::string& bytes) {
  constexpr int kEnd = -1;
  std::size_t position = 0;
  bool at_end = false;
  auto take = [&]() -> int {
    if (at_end || position == bytes.size() || bytes[position] == '\x1A') {
      at_end = true;
      return kEnd;
    }
    return static_cast<unsigned char>(bytes[position++]);
  };

  ModelResult result;
  for (;;) {
    int c = take();
    if (c == kEnd) {
      result.failure = gagwire::kInputPastEndOfFile;
      return result;
    }
    std::string text;
    bool too_long = false;
    auto append = [&](int byte) {
      if (text.size() == TextFile::kMaxLine) too_long = true;
      text += static_cast<char>(byte);
    };
    while (c != kEnd && !too_long) {
      if (c == '\r') {
        c = take();
        if (c != kEnd && c != '\n') --position;
        break;
      }
      if (c == '\n') {
        do {
          append('\n');
          c = take();
        } while (c == '\n' && !too_long);
        if (c == '\r' && !too_long) {
          append('\r');
          c = take();
        }
        continue;
      }
      if (c != 0) append(c);
      c = take();
    }
    if (too_long) {
      result.failure = gagwire::kIllegalFunctionCall;
      return result;
    }
    result.lines.push_back(text);
  }
}

using gagwire::ErrorCause;

constexpr ErrorCause kErrors[] = {ErrorCause::kIoError, ErrorCause::kLocked,
                                  ErrorCause::kAccessDenied, ErrorCause::kNotReady};
constexpr std::uint16_t kFailures[] = {gagwire::kDeviceIoError, gagwire::kPermissionDenied,
                                       gagwire::kPathFileAccessError, gagwire::kDiskNotReady};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };

  MemoryFileSystem fs;
  for (int limits = next() % 8; limits > 0; --limits) fs.read_limits.push_back(next() * 2 + 1);
  const std::uint8_t fault = next();
  const int failing_fetch = fault % 16;  // 0: none
  const int error = fault / 16 % 4;
  if (failing_fetch) fs.fail(MemoryFileSystem::Call::kRead, failing_fetch, kErrors[error]);
  const std::string bytes(reinterpret_cast<const char*>(data) + at, size - at);
  fs.files["F"].bytes = bytes;

  const ModelResult expected = model(bytes);
  TextFile files(fs);
  files.open_input("f", 1, kSite);
  std::size_t line = 0;
  for (;;) {
    std::string text;
    try {
      text = files.read_line(1, kSite);
    } catch (const RunError& raised) {
      check(raised.site.offset == kSite.offset, "raised at the caller's site");
      if (raised.number == kFailures[error] && failing_fetch &&
          fs.calls(MemoryFileSystem::Call::kRead) == failing_fetch) {
        // The failing fetch ends the reading early, after whole lines only.
        check(line <= expected.lines.size(), "no line beyond the model's");
        break;
      }
      check(raised.number == expected.failure, "the model's failure");
      check(line == expected.lines.size(), "every line of the model before the failure");
      if (raised.number == gagwire::kInputPastEndOfFile) {
        // The file stays at its end.
        try {
          files.read_line(1, kSite);
          check(false, "a second read at the end fails too");
        } catch (const RunError& again) {
          check(again.number == gagwire::kInputPastEndOfFile, "62 again");
        }
      }
      break;
    }
    check(line < expected.lines.size(), "no more lines than the model");
    check(text == expected.lines[line], "the model's line");
    check(text.size() <= TextFile::kMaxLine, "a line within the limit");
    ++line;
  }
  files.close_all(kSite);
  check(fs.open_handles() == 0, "closed");
  return 0;
}
