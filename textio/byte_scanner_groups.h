#ifndef GAGWIRE_TEXTIO_BYTE_SCANNER_GROUPS_H_
#define GAGWIRE_TEXTIO_BYTE_SCANNER_GROUPS_H_

// Shared by the scanner files, one per kind of processor: each scanner
// marks whole groups of 64 bytes, one word of marks per group, and the
// template below makes a MarkSpecials of it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "textio/byte_scanner.h"

namespace gagwire {

constexpr std::size_t kGroup = 64;

// Marks `groups` groups of 64 bytes at `p` into words [0, groups) of each
// of `marks`.
using MarkGroups = void (*)(const char* p, std::size_t groups, const ByteMarks& marks);

// The bytes behind the last whole group are marked from a copy padded with
// blanks, which mean nothing to reading, so no scanner reads past `size`.
template <MarkGroups mark_groups>
void mark_in_groups(const char* p, std::size_t size, const ByteMarks& marks) {
  const std::size_t whole = size / kGroup;
  mark_groups(p, whole, marks);
  const std::size_t rest = size % kGroup;
  char tail[kGroup];
  std::memset(tail, ' ', kGroup);
  if (rest != 0) std::memcpy(tail, p + whole * kGroup, rest);
  mark_groups(tail, 1,
              ByteMarks{marks.specials + whole, marks.line_ends + whole, marks.line_feeds + whole});
}

// The pass over plain lines with the instructions that every build has:
// a count of bits in arithmetic, or in one instruction where every
// processor of the kind has one.
PlainWords skip_plain_words(const ByteMarks& marks, std::size_t fill, std::size_t start,
                            std::uint64_t most, std::size_t stop_length);
PlainWords skip_plain_words_counted(const ByteMarks& marks, std::size_t fill, std::size_t start,
                                    std::uint64_t most, std::size_t stop_length);

// The scanners for this processor's vector instructions that it can run,
// narrowest first; empty where the program has none for it. Each kind of
// processor defines this in its own file.
std::span<const ByteScanner> processor_scanners();

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_BYTE_SCANNER_GROUPS_H_
