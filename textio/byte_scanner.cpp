/*
 * Supplies the portable scanner, which finds CR, LF, NUL and Ctrl-Z in ordinary 64-bit integers,
 * and the table that lists it with the processor's own scanners. The marks a scanner's mark
 * writes, one bit per byte, are what its skip_words reads. The table starts with the portable
 * entry and appends the others in order, so its last is the widest.
 */
#include "textio/byte_scanner.h"

#include <array>
#include <bit>
#include <cstring>

#include "textio/byte_scanner_groups.h"
#include "textio/byte_scanner_skip.h"

namespace gagwire {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of every byte of `word` that is zero, and no other bit.
std::uint64_t zero_bytes(std::uint64_t word) {
  // Adding 0x7F to the low seven bits of a byte reaches its high bit unless they are zero, and
  // gives at most 0xFE, so nothing carries into the next byte. A byte 0x00 gives 0x7F, inverted
  // 0x80; a byte 0x80 gives 0xFF, inverted 0.
  return ~(((word & kLowSeven) + kLowSeven) | word | kLowSeven);
}

// Gathers the high bits of the eight bytes of `highs` into the low byte,
// first byte lowest.
std::uint64_t gather(std::uint64_t highs) { return (highs * 0x0002040810204081ULL) >> 56; }

// Eight bytes to a step with plain integer arithmetic, for any processor.
void mark_groups_by_words(const char* p, std::size_t groups, const ByteMarks& marks) {
  for (std::size_t group = 0; group < groups; ++group, p += kGroup) {
    std::uint64_t special = 0, end = 0, feed = 0;
    for (std::size_t at = 0; at < kGroup; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + at, 8);
      // The first byte in memory must be the lowest, since gather gives the lowest byte the lowest
      // bit.
      if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
      const std::uint64_t crs = zero_bytes(word ^ kOnes * 0x0D);
      const std::uint64_t lfs = zero_bytes(word ^ kOnes * 0x0A);
      const std::uint64_t highs = crs | lfs | zero_bytes(word) | zero_bytes(word ^ kOnes * 0x1A);
      special |= gather(highs) << at;
      end |= gather(crs) << at;
      feed |= gather(lfs) << at;
    }
    marks.specials[group] = special;
    marks.line_ends[group] = end;
    marks.line_feeds[group] = feed;
  }
}

constexpr std::size_t kMostScanners = 4;

}  // namespace

PlainWords skip_plain_words(const ByteMarks& marks, std::size_t fill, std::size_t start,
                            std::uint64_t most, std::size_t stop_length) {
  return skip_plain_words_of<false>(marks, fill, start, most, stop_length);
}

PlainWords skip_plain_words_counted(const ByteMarks& marks, std::size_t fill, std::size_t start,
                                    std::uint64_t most, std::size_t stop_length) {
  return skip_plain_words_of<true>(marks, fill, start, most, stop_length);
}

std::span<const ByteScanner> available_scanners() {
  struct Table {
    std::array<ByteScanner, kMostScanners> scanners;
    std::size_t count;
  };
  static const Table table = [] {
    Table all{{ByteScanner{"words", 8, mark_in_groups<mark_groups_by_words>, skip_plain_words}}, 1};
    // The portable scanner holds slot 0, so three slots remain; at() throws on one more instead of
    // writing past the array.
    for (const ByteScanner& scanner : processor_scanners()) all.scanners.at(all.count++) = scanner;
    return all;
  }();
  return {table.scanners.data(), table.count};
}

const ByteScanner& widest_scanner() { return available_scanners().back(); }

}  // namespace gagwire
