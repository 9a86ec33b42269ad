#ifndef GAGWIRE_TEXTIO_BYTE_SCANNER_H_
#define GAGWIRE_TEXTIO_BYTE_SCANNER_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace gagwire {

// Marks which of the `size` bytes at `p` mean something to reading a line
// (CR, LF, NUL or Ctrl-Z): bit k % 64 of marks[k / 64] is set exactly when
// p[k] is one of them. Writes size / 64 + 1 words, every bit from position
// `size` on clear, so the caller may set one there to stop a search. Reads
// no byte outside the `size` bytes.
using MarkSpecials = void (*)(const char* p, std::size_t size, std::uint64_t* marks);

// One way of marking, `width` bytes to a step.
struct ByteScanner {
  const char* name;
  std::size_t width;
  MarkSpecials mark;
};

// Every scanner compiled into the program that this processor can run,
// narrowest first. All mark alike; tests run each against the same cases.
std::span<const ByteScanner> available_scanners();

// The widest of them: chosen on the first call, the same for the run.
const ByteScanner& widest_scanner();

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_BYTE_SCANNER_H_
