#ifndef GAGWIRE_TEXTIO_BYTE_SCANNER_SKIP_H_
#define GAGWIRE_TEXTIO_BYTE_SCANNER_SKIP_H_

// The pass over plain lines a word of marks at a time, for the scanner
// files: each makes its SkipPlainWords of it, compiled for the bit
// instructions of its processor (a count of the bits set, the first and
// the last of them), which the pass spends most of its steps on.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Where the pass stands between two words: the next line's start, the
// lines passed over, and whether the last CR was the last byte of a word,
// its LF the first of the next.
struct PlainPass {
  std::size_t start;
  std::uint64_t lines;
  bool carried;
};

// What a pass takes several words at a time: a vector scanner's `Chunks`
// takes kWords words from `word` on, into `pass`, when every line of them
// is plain and none as long as the text (a CR `stop_shift` bits behind a
// LF, where that is within a word); word - 1 and word + kWords are in the
// block too. This one takes none.
struct WordByWord {
  static constexpr std::size_t kWords = 0;
  bool operator()(const ByteMarks&, std::size_t /*word*/, std::size_t /*stop_length*/,
                  std::size_t /*stop_shift*/, PlainPass& /*pass*/) const {
    return false;
  }
};

// Words of marks at once, a word to each lane of a vector of the
// compiler's, `Lanes` (which a scanner file compiles for its own registers),
// each word checked as the pass checks one: every CR followed by a LF and
// every LF after a CR (the word before gives the CR of a LF at bit 0),
// nothing else marked, and no CR as far behind a LF as a line as long as
// the text puts it. Only the first line, which may have begun words
// before, and the LF of a CR in the last byte are looked at one by one.
// Four words, the lanes of an AVX2 register.
using FourWords = std::uint64_t __attribute__((vector_size(32)));

template <typename Lanes>
struct WordChunks {
  static constexpr std::size_t kWords = sizeof(Lanes) / sizeof(std::uint64_t);

  // Vectors go by reference: passed or returned by value, a vector wider
  // than the build's registers would change how functions are called.
  static void load(Lanes& into, const std::uint64_t* from) {
    std::memcpy(&into, from, sizeof into);
  }

  bool operator()(const ByteMarks& marks, std::size_t word, std::size_t stop_length,
                  std::size_t stop_shift, PlainPass& pass) const {
    Lanes crs, lfs, crs_before, specials;
    load(crs, marks.line_ends + word);
    load(lfs, marks.line_feeds + word);
    load(crs_before, marks.line_ends + word - 1);
    load(specials, marks.specials + word);
    Lanes wrong = (lfs ^ (crs << 1 | crs_before >> 63)) | (specials ^ (crs | lfs));
    if (stop_shift != 0) {
      Lanes lfs_before;
      load(lfs_before, marks.line_feeds + word - 1);
      wrong |= (lfs << stop_shift | lfs_before >> (64 - stop_shift)) & crs;
    }
    std::uint64_t any = 0;
    for (std::size_t lane = 0; lane < kWords; ++lane) any |= wrong[lane];
    if (any != 0) return false;
    const std::uint64_t* ends = marks.line_ends + word;
    std::size_t first_lane = 0;
    while (first_lane < kWords && ends[first_lane] == 0) ++first_lane;
    if (first_lane == kWords) {
      pass.carried = false;
      return true;
    }
    const std::size_t first =
        (word + first_lane) * 64 + static_cast<std::size_t>(std::countr_zero(ends[first_lane]));
    if (first - pass.start > kMaxPlainLine || first - pass.start == stop_length) return false;
    std::size_t last_lane = kWords - 1;
    while (ends[last_lane] == 0) --last_lane;
    const bool carried = last_lane == kWords - 1 && ends[last_lane] >> 63 != 0;
    if (carried && (marks.line_feeds[word + kWords] & 1) == 0) return false;
    // The bits of each word counted in its bytes, and the bytes added up.
    Lanes count = crs - (crs >> 1 & 0x5555555555555555u);
    count = (count & 0x3333333333333333u) + (count >> 2 & 0x3333333333333333u);
    count = (count + (count >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    count += count >> 8;
    count += count >> 16;
    count += count >> 32;
    for (std::size_t lane = 0; lane < kWords; ++lane) pass.lines += count[lane] & 0x7F;
    pass.start =
        (word + last_lane) * 64 + 65 - static_cast<std::size_t>(std::countl_zero(ends[last_lane]));
    pass.carried = carried;
    return true;
  }
};

// `counted` says whether the processor counts bits in one instruction.
// Always inlined, so that each scanner file's copy is compiled for its
// own instructions, never one copy for all.
template <bool counted, typename Chunks = WordByWord>
[[gnu::always_inline]] inline PlainWords skip_plain_words_of(const ByteMarks& marks,
                                                             std::size_t fill, std::size_t start,
                                                             std::uint64_t most,
                                                             std::size_t stop_length,
                                                             Chunks chunks = {}) {
  constexpr std::size_t kBits = 64;
  // A line as long as the text puts its CR that far behind the LF before
  // it, when that is within a word.
  const std::size_t stop_shift = stop_length + 1 < kBits ? stop_length + 1 : 0;
  std::uint64_t lines = 0;
  // The bits of the word from the next line's start on.
  std::uint64_t ahead = ~std::uint64_t{0} << start % kBits;
  // Words taken together hold whole lines longer than a word: only where
  // a line as long as the text is shorter, or longer than them all, is the
  // text's length checked as above.
  const bool chunked =
      Chunks::kWords != 0 && (stop_shift != 0 || stop_length >= Chunks::kWords * kBits);
  for (std::size_t word = start / kBits; word * kBits < fill; ++word) {
    if (chunked) {
      // Whole chunks wherever a word is taken whole (but for the LF of a
      // CR before it), as many as the lines left to skip can fill.
      PlainPass pass{start, lines, ahead != ~std::uint64_t{0}};
      while ((ahead | 1) == ~std::uint64_t{0} && word > 0 &&
             (word + Chunks::kWords + 1) * kBits < fill &&
             most - pass.lines >= Chunks::kWords * kBits / 2 &&
             chunks(marks, word, stop_length, stop_shift, pass)) {
        word += Chunks::kWords;
        ahead = pass.carried ? ~std::uint64_t{1} : ~std::uint64_t{0};
      }
      start = pass.start;
      lines = pass.lines;
    }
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
