/*
 * Checks the sixteen palette entries against the standard VGA text colours, each packed as red,
 * green and blue from the high byte down; entry 6 is brown, not dark yellow.
 */
#include "screen/vga_palette.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gagwire {
namespace {

TEST(VgaPaletteTest, IsTheDefaultTextModePalette) {
  constexpr std::uint32_t kExpected[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb& rgb = kVgaPalette[colour];
    EXPECT_EQ((rgb.red << 16) | (rgb.green << 8) | rgb.blue, kExpected[colour]) << colour;
  }
}

}  // namespace
}  // namespace gagwire
