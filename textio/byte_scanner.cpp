#include "textio/byte_scanner.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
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
#elif defined(__ARM_NEON) && defined(__aarch64__)
  // The same on ARM, which has no byte mask move: narrowing each 16-bit
  // lane by a shift of four leaves four mask bits per byte in 64 bits.
  while (end - p >= 16) {
    uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(p));
    uint8x16_t low = vcltq_u8(bytes, vdupq_n_u8(0x1B));
    if (vmaxvq_u8(low) != 0) {
      std::uint64_t mask =
          vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(low), 4)), 0);
      while (mask != 0) {
        const int bit = std::countr_zero(mask);
        const char* q = p + bit / 4;
        if (is_special(*q)) return q;
        mask &= ~(std::uint64_t{0xF} << (bit & ~3));
      }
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
