#ifndef GAGWIRE_TEXTIO_BYTE_SCANNER_H_
#define GAGWIRE_TEXTIO_BYTE_SCANNER_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace gagwire {

// Where the bytes that mean something to reading a line lie, a bit for each
// byte: bit k % 64 of word k / 64 stands for byte k.
struct ByteMarks {
  std::uint64_t* specials;    // CR, LF, NUL or Ctrl-Z
  std::uint64_t* line_ends;   // CR
  std::uint64_t* line_feeds;  // LF
};

// Marks the `size` bytes at `p` into each of `marks`: writes size / 64 + 1
// words to each, every bit from position `size` on clear, so the caller
// may set one there to stop a search. Reads no byte outside the `size`
// bytes.
using MarkSpecials = void (*)(const char* p, std::size_t size, const ByteMarks& marks);

// The longest line that a pass over plain lines takes; a longer one is
// left to the line rules, which refuse it.
inline constexpr std::size_t kMaxPlainLine = 32766;

// What a pass over the plain lines of a block found.
struct PlainWords {
  std::uint64_t lines;  // passed over
  std::size_t start;    // where the line after them begins
};

// Passes over up to `most` lines of the `fill` bytes that `marks` marks,
// with one more mark among the specials at `fill`, from the line that
// begins at `start`, a word of marks at a time: a word whose only marks
// are the CR LF ends of lines holds as many lines as CRs. Every line passed
// over lies whole in the bytes, ends in CR LF, holds no other byte that
// the line rules act on, is at most kMaxPlainLine bytes long and is not
// `stop_length` bytes long. Stops before the first line of a word that
// holds any other line, or more lines than are left, and leaves that word
// to a pass a line at a time.
using SkipPlainWords = PlainWords (*)(const ByteMarks& marks, std::size_t fill, std::size_t start,
                                      std::uint64_t most, std::size_t stop_length);

// One way of marking, `width` bytes to a step, and its pass over the plain
// lines that the marks show.
struct ByteScanner {
  const char* name;
  std::size_t width;
  MarkSpecials mark;
  SkipPlainWords skip_words;
};

// Every scanner compiled into the program that this processor can run,
// narrowest first. All mark alike; tests run each against the same cases.
std::span<const ByteScanner> available_scanners();

// The widest of them: chosen on the first call, the same for the run.
const ByteScanner& widest_scanner();

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_BYTE_SCANNER_H_
