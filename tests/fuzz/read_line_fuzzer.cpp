// Fuzzes reading and skipping lines over arbitrary file bytes fetched in
// arbitrary pieces, and with a fetch that fails, with every byte scanner
// this processor runs, against a byte-at-a-time model of the line rules:
// only CR ends a line and a LF right behind it is dropped, a LF alone stays
// and so does a CR right behind a LF, NUL bytes are dropped, the first
// Ctrl-Z ends the file, and a line of 32,767 bytes fails.
//
// Input: one byte for the number of fetch limits (0 to 7), that many
// limits, one byte choosing a failing fetch, one byte of plan, then the
// file's bytes. The plan gives the operation of each step, two bits a
// step, four steps over: read_line, skip_line, skip_line comparing with a
// text, or (as the selection does) a run of plain lines skipped and then
// one line skipped and compared. Plan 0 reads every line.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/memory_file_system.h"
#include "textio/byte_scanner.h"
#include "textio/text_file.h"

namespace {

using gagwire::RunError;
using gagwire::Site;
using gagwire::TextFile;
using gagwire::testing::MemoryFileSystem;

constexpr Site kSite{gagwire::Module::kGagwire, 0x0259};

void check(bool holds, const char* what, const char* scanner) {
  if (holds) return;
  std::fprintf(stderr, "check failed with the %s scanner: %s\n", scanner, what);
  std::abort();
}

// The lines of `bytes` by the rules, one byte at a time, whether each is a
// plain line (no byte with a meaning in it, ended by CR LF), and the failure
// that ends the reading: 62 at the end, or 5 for a line too long.
struct ModelResult {
  std::vector<std::string> lines;
  std::vector<bool> plain;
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
    const std::size_t start = position;
    int c = take();
    if (c == kEnd) {
      result.failure = gagwire::kInputPastEndOfFile;
      return result;
    }
    std::string text;
    bool too_long = false;
    bool plain = false;
    auto append = [&](int byte) {
      if (text.size() == TextFile::kMaxLine) too_long = true;
      text += static_cast<char>(byte);
    };
    while (c != kEnd && !too_long) {
      if (c == '\r') {
        const std::size_t cr = position - 1;
        c = take();
        if (c != kEnd && c != '\n') --position;
        plain = c == '\n' && bytes.find_first_of(std::string("\r\n\0", 3), start) == cr;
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
    result.plain.push_back(plain);
  }
}

using gagwire::ErrorCause;

constexpr ErrorCause kErrors[] = {ErrorCause::kIoError, ErrorCause::kLocked,
                                  ErrorCause::kAccessDenied, ErrorCause::kNotReady};
constexpr std::uint16_t kFailures[] = {gagwire::kDeviceIoError, gagwire::kPermissionDenied,
                                       gagwire::kPathFileAccessError, gagwire::kDiskNotReady};

struct Input {
  std::vector<std::size_t> read_limits;
  int failing_fetch;  // 0: none
  int error;
  std::uint8_t plan;
  std::string bytes;
};

void run(const Input& input, const ModelResult& expected, const gagwire::ByteScanner& scanner) {
  const char* name = scanner.name;
  MemoryFileSystem fs;
  fs.read_limits = input.read_limits;
  if (input.failing_fetch)
    fs.fail(MemoryFileSystem::Call::kRead, input.failing_fetch, kErrors[input.error]);
  fs.files["F"].bytes = input.bytes;
  // Compared with the first line, a text the file holds at least once.
  const std::string text = expected.lines.empty() ? "JuM BoTaRi" : expected.lines[0];

  TextFile files(fs, scanner);
  files.open_input("f", 1, kSite);
  std::size_t line = 0;
  for (unsigned step = 0;; ++step) {
    const unsigned operation = input.plan >> (2 * (step % 4)) & 3;
    try {
      if (operation == 0) {
        std::string read = files.read_line(1, kSite);
        check(line < expected.lines.size(), "no more lines than the model", name);
        check(read == expected.lines[line], "the model's line", name);
        check(read.size() <= TextFile::kMaxLine, "a line within the limit", name);
      } else if (operation == 1) {
        files.skip_line(1, kSite);
        check(line < expected.lines.size(), "no more lines than the model", name);
      } else {
        if (operation == 3) {
          // A few lines, or as many as there are, which passes over whole
          // words of marks.
          const std::uint64_t count = step % 5 == 4 ? 1000 : 1 + step % 5;
          const std::uint64_t skipped = files.skip_plain_lines(1, count, text);
          check(skipped <= count, "no more plain lines than asked", name);
          check(line + skipped <= expected.lines.size(), "no more lines than the model", name);
          for (std::uint64_t k = 0; k < skipped; ++k, ++line) {
            check(expected.plain[line], "only plain lines in a run", name);
            check(expected.lines[line] != text, "a run stops before the text", name);
          }
        }
        bool equal = files.skip_line(1, text, kSite);
        check(line < expected.lines.size(), "no more lines than the model", name);
        check(equal == (expected.lines[line] == text), "the model's comparison", name);
      }
      ++line;
    } catch (const RunError& raised) {
      check(raised.site.offset == kSite.offset, "raised at the caller's site", name);
      if (raised.number == kFailures[input.error] && input.failing_fetch &&
          fs.calls(MemoryFileSystem::Call::kRead) == input.failing_fetch) {
        // The failing fetch ends the reading early, after whole lines only.
        check(line <= expected.lines.size(), "no line beyond the model's", name);
        break;
      }
      check(raised.number == expected.failure, "the model's failure", name);
      check(line == expected.lines.size(), "every line of the model before the failure", name);
      if (raised.number == gagwire::kInputPastEndOfFile) {
        // The file stays at its end.
        check(files.skip_plain_lines(1, 3, text) == 0, "no plain lines at the end", name);
        try {
          files.skip_line(1, kSite);
          check(false, "a second read at the end fails too", name);
        } catch (const RunError& again) {
          check(again.number == gagwire::kInputPastEndOfFile, "62 again", name);
        }
      }
      break;
    }
  }
  files.close_all(kSite);
  check(fs.open_handles() == 0, "closed", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };

  Input input;
  for (int limits = next() % 8; limits > 0; --limits) input.read_limits.push_back(next() * 2 + 1);
  const std::uint8_t fault = next();
  input.failing_fetch = fault % 16;
  input.error = fault / 16 % 4;
  input.plan = next();
  input.bytes.assign(reinterpret_cast<const char*>(data) + at, size - at);

  const ModelResult expected = model(input.bytes);
  for (const gagwire::ByteScanner& scanner : gagwire::available_scanners())
    run(input, expected, scanner);
  return 0;
}
