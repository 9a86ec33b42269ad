#include "textio/byte_scanner.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gagwire {
namespace {

constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;
constexpr char kNul = 0x00;
constexpr char kCtrlZ = 0x1A;

bool is_special(char c) { return c == kCr || c == kLf || c == kNul || c == kCtrlZ; }

}  // namespace

// All four special bytes lie below 0x1B, and joke text rarely does, so many
// bytes at a time are tested for any byte that low and only such a byte is
// looked at closely.
const char* find_special(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
#if defined(__SSE2__)
  // Sixteen at a time where the processor has the instructions for it.
  while (end - p >= 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Unsigned "below 0x1B": the minimum with 0x1A equals the byte.
    __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1A)), bytes);
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(low));
    while (mask != 0) {
      const char* q = p + std::countr_zero(mask);
      if (is_special(*q)) return q;
      mask &= mask - 1;
    }
    p += 16;
  }
#endif
  while (p != end) {
    if (std::endian::native == std::endian::little && end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      // High bit set in the bytes below 0x1B; the lowest one flagged is
      // always a true one.
      std::uint64_t low = (word - kOnes * 0x1B) & ~word & kHighs;
      if (low == 0) {
        p += 8;
        continue;
      }
      p += std::countr_zero(low) / 8;
    }
    if (is_special(*p)) return p;
    ++p;
  }
  return end;
}

}  // namespace gagwire
