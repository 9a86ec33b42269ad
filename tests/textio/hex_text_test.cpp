/*
 * Checks that numbers turn into capital hexadecimal digits, padded with zeros and not shortened.
 */
#include "textio/hex_text.h"

#include <gtest/gtest.h>

namespace gagwire {
namespace {

TEST(HexTextTest, DigitsWithLeadingZerosAndNoneCutOff) {
  static const struct {
    std::uint32_t value;
    // A least width, not a limit: 0x1F600 with 4 keeps its five digits.
    int digits;
    const char* text;
  } cases[] = {
      {0x1A2F, 4, "1A2F"},   {0x01C2, 4, "01C2"},         {0, 4, "0000"},          {0x0B, 2, "0B"},
      {0x1F600, 4, "1F600"}, {0xFFFFFFFF, 1, "FFFFFFFF"}, {0xABCDEF, 6, "ABCDEF"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex_text(c.value, c.digits), c.text) << c.text;
  EXPECT_EQ(byte_text(0x1B), "0x1B");
  // Zero still fills both digits after the prefix.
  EXPECT_EQ(byte_text(0x00), "0x00");
  EXPECT_EQ(byte_text(0xFF), "0xFF");
}

}  // namespace
}  // namespace gagwire
