// The scanner for arm64, where NEON is part of every processor, so it is
// chosen when the program is built.

#include <arm_neon.h>

#include "textio/byte_scanner_groups.h"

namespace gagwire {
namespace {

// One bit per byte of a compare result, so that adding neighbours gathers
// sixty-four results into one word, first byte lowest.
std::uint64_t gather(const uint8x16_t (&hits)[4]) {
  const uint8x16_t bits = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  uint8x16_t sum = vpaddq_u8(vpaddq_u8(vandq_u8(hits[0], bits), vandq_u8(hits[1], bits)),
                             vpaddq_u8(vandq_u8(hits[2], bits), vandq_u8(hits[3], bits)));
  sum = vpaddq_u8(sum, sum);
  return vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
}

void mark_groups_neon(const char* p, std::size_t groups, const ByteMarks& marks) {
  const uint8x16_t cr = vdupq_n_u8(0x0D);
  const uint8x16_t lf = vdupq_n_u8(0x0A);
  const uint8x16_t ctrl_z = vdupq_n_u8(0x1A);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
  for (std::size_t group = 0; group < groups; ++group, bytes += kGroup) {
    uint8x16_t hits[4], crs[4], lfs[4];
    for (int part = 0; part < 4; ++part) {
      uint8x16_t v = vld1q_u8(bytes + 16 * part);
      crs[part] = vceqq_u8(v, cr);
      lfs[part] = vceqq_u8(v, lf);
      hits[part] =
          vorrq_u8(vorrq_u8(crs[part], lfs[part]), vorrq_u8(vceqq_u8(v, ctrl_z), vceqzq_u8(v)));
    }
    marks.specials[group] = gather(hits);
    marks.line_ends[group] = gather(crs);
    marks.line_feeds[group] = gather(lfs);
  }
}

constexpr ByteScanner kScanners[] = {
    {"neon", 16, mark_in_groups<mark_groups_neon>, skip_plain_words_counted}};

}  // namespace

std::span<const ByteScanner> processor_scanners() { return kScanners; }

}  // namespace gagwire
