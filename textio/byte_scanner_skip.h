#ifndef GAGWIRE_TEXTIO_BYTE_SCANNER_SKIP_H_
#define GAGWIRE_TEXTIO_BYTE_SCANNER_SKIP_H_

// The pass over plain lines a word of marks at a time, for the scanner
// files: each makes its SkipPlainWords of it, compiled for the bit
// instructions of its processor (a count of the bits set, the first and
// the last of them), which the pass spends most of its steps on.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "textio/byte_scanner.h"

namespace gagwire {

// The number of bits set in `bits`, in a few steps of arithmetic, where
// std::popcount would call into the compiler's library for want of an
// instruction.
inline std::uint64_t bits_set(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return (bits * 0x0101010101010101u) >> 56;
}

// `counted` says whether the processor counts bits in one instruction.
// Always inlined, so that each scanner file's copy is compiled for its
// own instructions, never one copy for all.
template <bool counted>
[[gnu::always_inline]] inline PlainWords skip_plain_words_of(const ByteMarks& marks,
                                                             std::size_t fill, std::size_t start,
                                                             std::uint64_t most,
                                                             std::size_t stop_length) {
  constexpr std::size_t kBits = 64;
  // A line as long as the text puts its CR that far behind the LF before
  // it, when that is within a word.
  const std::size_t stop_shift = stop_length + 1 < kBits ? stop_length + 1 : 0;
  std::uint64_t lines = 0;
  // The bits of the word from the next line's start on.
  std::uint64_t ahead = ~std::uint64_t{0} << start % kBits;
  for (std::size_t word = start / kBits; word * kBits < fill; ++word) {
    const std::uint64_t crs = marks.line_ends[word] & ahead;
    const std::uint64_t lfs = marks.line_feeds[word] & ahead;
    // Each CR followed by a LF and each LF after a CR, and nothing else
    // marked; the mark at `fill` fails this. The LF of a CR in the last
    // byte of the word opens the next word, in the block.
    if ((marks.specials[word] & ahead) != (crs | lfs) || crs << 1 != lfs) break;
    const bool carried = crs >> (kBits - 1) != 0;
    if (carried && !((word + 1) * kBits < fill && (marks.line_feeds[word + 1] & 1) != 0)) break;
    if (crs != 0) {
      const std::uint64_t ends =
          counted ? static_cast<std::uint64_t>(std::popcount(crs)) : bits_set(crs);
      if (ends > most - lines) break;
      // The first line may have begun words before; the others begin after
      // a LF of this word and are shorter than a word.
      const std::size_t first = word * kBits + static_cast<std::size_t>(std::countr_zero(crs));
      if (first - start > kMaxPlainLine || first - start == stop_length) break;
      if (stop_shift != 0 && ((lfs << stop_shift) & crs) != 0) break;
      lines += ends;
      start = word * kBits + kBits + 1 - static_cast<std::size_t>(std::countl_zero(crs));
    }
    ahead = carried ? ~std::uint64_t{1} : ~std::uint64_t{0};
  }
  return {lines, start};
}

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_BYTE_SCANNER_SKIP_H_
