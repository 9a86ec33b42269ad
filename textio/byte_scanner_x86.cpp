// The scanners for x86-64. The program is built for the baseline of the
// family, which includes SSE2; the wider scanners are compiled for their
// instruction sets function by function and used only where the processor
// (and the system, which must save their registers) supports them.

#include <cpuid.h>
#include <immintrin.h>

#include "textio/byte_scanner_groups.h"

namespace gagwire {
namespace {

void mark_groups_sse2(const char* p, std::size_t groups, std::uint64_t* marks) {
  const __m128i cr = _mm_set1_epi8(0x0D);
  const __m128i lf = _mm_set1_epi8(0x0A);
  const __m128i nul = _mm_setzero_si128();
  const __m128i ctrl_z = _mm_set1_epi8(0x1A);
  for (std::size_t group = 0; group < groups; ++group, p += kGroup) {
    std::uint64_t mark = 0;
    for (int at = 0; at < 64; at += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      __m128i hits =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                       _mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, ctrl_z)));
      mark |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << at;
    }
    marks[group] = mark;
  }
}

__attribute__((target("avx2"))) void mark_groups_avx2(const char* p, std::size_t groups,
                                                      std::uint64_t* marks) {
  const __m256i cr = _mm256_set1_epi8(0x0D);
  const __m256i lf = _mm256_set1_epi8(0x0A);
  const __m256i nul = _mm256_setzero_si256();
  const __m256i ctrl_z = _mm256_set1_epi8(0x1A);
  for (std::size_t group = 0; group < groups; ++group, p += kGroup) {
    std::uint64_t mark = 0;
    for (int at = 0; at < 64; at += 32) {
      __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
      __m256i hits = _mm256_or_si256(
          _mm256_or_si256(_mm256_cmpeq_epi8(bytes, cr), _mm256_cmpeq_epi8(bytes, lf)),
          _mm256_or_si256(_mm256_cmpeq_epi8(bytes, nul), _mm256_cmpeq_epi8(bytes, ctrl_z)));
      mark |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(hits))) << at;
    }
    marks[group] = mark;
  }
}

__attribute__((target("avx512f,avx512bw"))) void mark_groups_avx512(const char* p,
                                                                    std::size_t groups,
                                                                    std::uint64_t* marks) {
  const __m512i cr = _mm512_set1_epi8(0x0D);
  const __m512i lf = _mm512_set1_epi8(0x0A);
  const __m512i ctrl_z = _mm512_set1_epi8(0x1A);
  for (std::size_t group = 0; group < groups; ++group, p += kGroup) {
    __m512i bytes = _mm512_loadu_si512(p);
    marks[group] = _mm512_cmpeq_epi8_mask(bytes, cr) | _mm512_cmpeq_epi8_mask(bytes, lf) |
                   _mm512_cmpeq_epi8_mask(bytes, ctrl_z) | _mm512_testn_epi8_mask(bytes, bytes);
  }
}

constexpr ByteScanner kScanners[] = {
    {"sse2", 16, mark_in_groups<mark_groups_sse2>},
    {"avx2", 32, mark_in_groups<mark_groups_avx2>},
    {"avx512bw", 64, mark_in_groups<mark_groups_avx512>},
};

// The bits of CPUID and of the XCR0 register that tell which scanners run:
// the processor must have the instructions, and the system must save the
// registers they use (XMM and YMM; for AVX-512 also the mask and ZMM ones).
constexpr unsigned kOsxsave = 1u << 27;   // leaf 1, ECX
constexpr unsigned kAvx = 1u << 28;       // leaf 1, ECX
constexpr unsigned kAvx2 = 1u << 5;       // leaf 7, EBX
constexpr unsigned kAvx512f = 1u << 16;   // leaf 7, EBX
constexpr unsigned kAvx512bw = 1u << 30;  // leaf 7, EBX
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
  if ((ecx & (kOsxsave | kAvx)) != (kOsxsave | kAvx)) return 1;
  const unsigned saved = saved_registers();
  if ((saved & kYmmSaved) != kYmmSaved) return 1;
  if (__get_cpuid_max(0, nullptr) < 7) return 1;
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  if (!(ebx & kAvx2)) return 1;
  const unsigned avx512 = kAvx512f | kAvx512bw;
  if ((ebx & avx512) != avx512 || (saved & kZmmSaved) != kZmmSaved) return 2;
  return 3;
}

}  // namespace

std::span<const ByteScanner> processor_scanners() { return {kScanners, runnable_scanners()}; }

}  // namespace gagwire
