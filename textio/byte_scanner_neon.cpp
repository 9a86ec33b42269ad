// The scanner for arm64, where NEON is part of every processor, so it is
// chosen when the program is built.

#include <arm_neon.h>

#include "textio/byte_scanner_groups.h"

namespace gagwire {
namespace {

void mark_groups_neon(const char* p, std::size_t groups, std::uint64_t* marks) {
  const uint8x16_t cr = vdupq_n_u8(0x0D);
  const uint8x16_t lf = vdupq_n_u8(0x0A);
  const uint8x16_t ctrl_z = vdupq_n_u8(0x1A);
  // One bit per byte of a compare result, so that adding neighbours
  // gathers sixty-four results into one word, first byte lowest.
  const uint8x16_t bits = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
  for (std::size_t group = 0; group < groups; ++group, bytes += kGroup) {
    uint8x16_t hits[4];
    for (int part = 0; part < 4; ++part) {
      uint8x16_t v = vld1q_u8(bytes + 16 * part);
      uint8x16_t hit = vorrq_u8(vorrq_u8(vceqq_u8(v, cr), vceqq_u8(v, lf)),
                                vorrq_u8(vceqq_u8(v, ctrl_z), vceqzq_u8(v)));
      hits[part] = vandq_u8(hit, bits);
    }
    uint8x16_t sum = vpaddq_u8(vpaddq_u8(hits[0], hits[1]), vpaddq_u8(hits[2], hits[3]));
    sum = vpaddq_u8(sum, sum);
    marks[group] = vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
  }
}

constexpr ByteScanner kScanners[] = {{"neon", 16, mark_in_groups<mark_groups_neon>}};

}  // namespace

std::span<const ByteScanner> processor_scanners() { return kScanners; }

}  // namespace gagwire
