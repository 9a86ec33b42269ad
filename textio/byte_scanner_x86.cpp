// The scanners for x86-64. The program is built for the baseline of the
// family, which includes SSE2; the wider scanners are compiled for their
// instruction sets function by function and used only where the processor
// (and the system, which must save their registers) supports them.

#include <cpuid.h>
#include <immintrin.h>

#include <bit>
#include <cstring>

#include "textio/byte_scanner_groups.h"
#include "textio/byte_scanner_skip.h"

namespace gagwire {
namespace {

void mark_groups_sse2(const char* p, std::size_t groups, const ByteMarks& marks) {
  const __m128i cr = _mm_set1_epi8(0x0D);
  const __m128i lf = _mm_set1_epi8(0x0A);
  const __m128i nul = _mm_setzero_si128();
  const __m128i ctrl_z = _mm_set1_epi8(0x1A);
  auto bits = [](__m128i hits) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)));
  };
  for (std::size_t group = 0; group < groups; ++group, p += kGroup) {
    std::uint64_t special = 0, end = 0, feed = 0;
    for (int at = 0; at < 64; at += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      __m128i crs = _mm_cmpeq_epi8(bytes, cr);
      __m128i lfs = _mm_cmpeq_epi8(bytes, lf);
      __m128i hits =
          _mm_or_si128(_mm_or_si128(crs, lfs),
                       _mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, ctrl_z)));
      special |= bits(hits) << at;
      end |= bits(crs) << at;
      feed |= bits(lfs) << at;
    }
    marks.specials[group] = special;
    marks.line_ends[group] = end;
    marks.line_feeds[group] = feed;
  }
}

__attribute__((target("avx2"))) void mark_groups_avx2(const char* p, std::size_t groups,
                                                      const ByteMarks& marks) {
  const __m256i cr = _mm256_set1_epi8(0x0D);
  const __m256i lf = _mm256_set1_epi8(0x0A);
  const __m256i nul = _mm256_setzero_si256();
  const __m256i ctrl_z = _mm256_set1_epi8(0x1A);
  auto bits = [](__m256i hits) __attribute__((target("avx2"))) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(hits)));
  };
  for (std::size_t group = 0; group < groups; ++group, p += kGroup) {
    std::uint64_t special = 0, end = 0, feed = 0;
    for (int at = 0; at < 64; at += 32) {
      __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
      __m256i crs = _mm256_cmpeq_epi8(bytes, cr);
      __m256i lfs = _mm256_cmpeq_epi8(bytes, lf);
      __m256i hits = _mm256_or_si256(
          _mm256_or_si256(crs, lfs),
          _mm256_or_si256(_mm256_cmpeq_epi8(bytes, nul), _mm256_cmpeq_epi8(bytes, ctrl_z)));
      special |= bits(hits) << at;
      end |= bits(crs) << at;
      feed |= bits(lfs) << at;
    }
    marks.specials[group] = special;
    marks.line_ends[group] = end;
    marks.line_feeds[group] = feed;
  }
}

__attribute__((target("avx512f,avx512bw"))) void mark_groups_avx512(const char* p,
                                                                    std::size_t groups,
                                                                    const ByteMarks& marks) {
  const __m512i cr = _mm512_set1_epi8(0x0D);
  const __m512i lf = _mm512_set1_epi8(0x0A);
  const __m512i ctrl_z = _mm512_set1_epi8(0x1A);
  for (std::size_t group = 0; group < groups; ++group, p += kGroup) {
    __m512i bytes = _mm512_loadu_si512(p);
    const std::uint64_t crs = _mm512_cmpeq_epi8_mask(bytes, cr);
    const std::uint64_t lfs = _mm512_cmpeq_epi8_mask(bytes, lf);
    marks.specials[group] =
        crs | lfs | _mm512_cmpeq_epi8_mask(bytes, ctrl_z) | _mm512_testn_epi8_mask(bytes, bytes);
    marks.line_ends[group] = crs;
    marks.line_feeds[group] = lfs;
  }
}

// The pass over plain lines with the bit instructions that came with AVX2
// (a count of the bits set, and the first and last of them, in one step
// each), four words of marks at a time in its registers; flattened, so
// that the chunks are taken inside the pass, compiled for AVX2 as it is.
__attribute__((target("avx2,popcnt,lzcnt,bmi"), flatten)) PlainWords skip_plain_words_avx2(
    const ByteMarks& marks, std::size_t fill, std::size_t start, std::uint64_t most,
    std::size_t stop_length) {
  return skip_plain_words_of<true>(marks, fill, start, most, stop_length, WordChunks<FourWords>{});
}

// Eight words of marks at once in the registers of AVX-512, checked as
// WordChunks checks them, with AVX-512's own test of the lanes and sum of
// their bytes, which the compiler's vectors do in many more steps.
struct Avx512Chunks {
  static constexpr std::size_t kWords = 8;
  using Lanes = std::uint64_t __attribute__((vector_size(64)));

  __attribute__((target("avx512f"))) static Lanes lanes(const std::uint64_t* words) {
    Lanes loaded;
    std::memcpy(&loaded, words, sizeof loaded);
    return loaded;
  }

  __attribute__((target("avx512f,avx512bw,popcnt,lzcnt,bmi"))) bool operator()(
      const ByteMarks& marks, std::size_t word, std::size_t stop_length, std::size_t stop_shift,
      PlainPass& pass) const {
    const Lanes crs = lanes(marks.line_ends + word);
    const Lanes lfs = lanes(marks.line_feeds + word);
    const Lanes paired = crs << 1 | lanes(marks.line_ends + word - 1) >> 63;
    const Lanes others = lanes(marks.specials + word) ^ (crs | lfs);
    Lanes wrong = (lfs ^ paired) | others;
    if (stop_shift != 0)
      wrong |= (lfs << stop_shift | lanes(marks.line_feeds + word - 1) >> (64 - stop_shift)) & crs;
    if (_mm512_test_epi64_mask(__m512i(wrong), __m512i(wrong)) != 0) return false;
    const unsigned with_ends = _mm512_test_epi64_mask(__m512i(crs), __m512i(crs));
    if (with_ends == 0) {
      pass.carried = false;
      return true;
    }
    const std::size_t first_word = word + static_cast<std::size_t>(std::countr_zero(with_ends));
    const std::size_t first =
        first_word * 64 + static_cast<std::size_t>(std::countr_zero(marks.line_ends[first_word]));
    if (first - pass.start > kMaxPlainLine || first - pass.start == stop_length) return false;
    const std::size_t last_word = word + 31 - static_cast<std::size_t>(std::countl_zero(with_ends));
    const std::uint64_t last_crs = marks.line_ends[last_word];
    const bool carried = last_word == word + kWords - 1 && last_crs >> 63 != 0;
    if (carried && (marks.line_feeds[word + kWords] & 1) == 0) return false;
    // The bits of each word counted in its bytes, and the bytes added up.
    Lanes count = crs - (crs >> 1 & 0x5555555555555555u);
    count = (count & 0x3333333333333333u) + (count >> 2 & 0x3333333333333333u);
    count = (count + (count >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    const Lanes sums = Lanes(_mm512_sad_epu8(__m512i(count), _mm512_setzero_si512()));
    for (std::size_t lane = 0; lane < kWords; ++lane) pass.lines += sums[lane];
    pass.start = last_word * 64 + 65 - static_cast<std::size_t>(std::countl_zero(last_crs));
    pass.carried = carried;
    return true;
  }
};

// Flattened, so that the chunks are taken inside the pass, compiled for
// AVX-512 as it is.
__attribute__((target("avx512f,avx512bw,popcnt,lzcnt,bmi"), flatten)) PlainWords
skip_plain_words_avx512(const ByteMarks& marks, std::size_t fill, std::size_t start,
                        std::uint64_t most, std::size_t stop_length) {
  return skip_plain_words_of<true>(marks, fill, start, most, stop_length, Avx512Chunks{});
}

constexpr ByteScanner kScanners[] = {
    {"sse2", 16, mark_in_groups<mark_groups_sse2>, skip_plain_words},
    {"avx2", 32, mark_in_groups<mark_groups_avx2>, skip_plain_words_avx2},
    {"avx512bw", 64, mark_in_groups<mark_groups_avx512>, skip_plain_words_avx512},
};

// The bits of CPUID and of the XCR0 register that tell which scanners run:
// the processor must have the instructions (for AVX2 and AVX-512 also the
// bit instructions of their pass over plain lines), and the system must
// save the registers they use (XMM and YMM; for AVX-512 also the mask and
// ZMM ones).
constexpr unsigned kPopcnt = 1u << 23;    // leaf 1, ECX
constexpr unsigned kOsxsave = 1u << 27;   // leaf 1, ECX
constexpr unsigned kAvx = 1u << 28;       // leaf 1, ECX
constexpr unsigned kBmi1 = 1u << 3;       // leaf 7, EBX
constexpr unsigned kAvx2 = 1u << 5;       // leaf 7, EBX
constexpr unsigned kAvx512f = 1u << 16;   // leaf 7, EBX
constexpr unsigned kAvx512bw = 1u << 30;  // leaf 7, EBX
constexpr unsigned kLzcnt = 1u << 5;      // leaf 0x80000001, ECX
constexpr unsigned kYmmSaved = 0x06;
constexpr unsigned kZmmSaved = 0xE6;

unsigned saved_registers() {
  unsigned low, high;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return low;
}

// How many of kScanners this processor runs. Each CPUID costs microseconds
// inside a virtual machine, so only the leaves needed are asked, once.
std::size_t runnable_scanners() {
  unsigned eax, ebx, ecx, edx;
  __cpuid(1, eax, ebx, ecx, edx);
  const unsigned basic = ecx;
  if ((basic & (kOsxsave | kAvx)) != (kOsxsave | kAvx)) return 1;
  const unsigned saved = saved_registers();
  if ((saved & kYmmSaved) != kYmmSaved) return 1;
  if (__get_cpuid_max(0, nullptr) < 7) return 1;
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  const unsigned extended = ebx;
  if (!__get_cpuid(0x80000001, &eax, &ebx, &ecx, &edx)) return 1;
  const bool bit_steps = (basic & kPopcnt) && (extended & kBmi1) && (ecx & kLzcnt);
  if (!(extended & kAvx2) || !bit_steps) return 1;
  const unsigned avx512 = kAvx512f | kAvx512bw;
  if ((extended & avx512) != avx512 || (saved & kZmmSaved) != kZmmSaved) return 2;
  return 3;
}

}  // namespace

std::span<const ByteScanner> processor_scanners() { return {kScanners, runnable_scanners()}; }

}  // namespace gagwire
