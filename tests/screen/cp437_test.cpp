#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

namespace gagwire {
namespace {

TEST(Cp437GlyphsTest, EveryCodeHasOneGlyphOfItsOwn) {
  std::set<std::string_view> seen;
  for (int code = 0; code < 256; ++code) {
    const std::string_view glyph = cp437_utf8(static_cast<std::uint8_t>(code));
    // One code point: a lead byte and only continuation bytes after it.
    ASSERT_FALSE(glyph.empty()) << code;
    const auto lead = static_cast<unsigned char>(glyph[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    EXPECT_EQ(glyph.size(), length) << code;
    for (std::size_t i = 1; i < glyph.size(); ++i) {
      EXPECT_EQ(static_cast<unsigned char>(glyph[i]) & 0xC0, 0x80) << code;
    }
    // Nothing reaches a terminal as a control character.
    EXPECT_FALSE(lead < 0x20 || lead == 0x7F) << code;
    // Only 0 may look like the blank of code 32.
    if (code != 0) {
      EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    }
  }
}

TEST(Cp437GlyphsTest, ControlCodesShowTheirSymbols) {
  const struct {
    std::uint8_t code;
    std::string_view glyph;
  } cases[] = {{0, " "},   {1, "☺"},   {7, "•"},   {8, "◘"},   {10, "◙"},
               {13, "♪"},  {27, "←"},  {31, "▼"},  {32, " "},  {126, "~"},
               {127, "⌂"}, {128, "Ç"}, {176, "░"}, {179, "│"}, {196, "─"},
               {205, "═"}, {218, "┌"}, {224, "α"}, {254, "■"}, {255, "\u00A0"}};
  for (const auto& c : cases) EXPECT_EQ(cp437_utf8(c.code), c.glyph) << int{c.code};
}

// The code points a cell console is given are the table's glyphs, one
// console character each.
TEST(Cp437GlyphsTest, CodePointsAreTheGlyphsOfTheTable) {
  const struct {
    std::uint8_t code;
    char32_t code_point;
  } cases[] = {{0, U' '},        {1, U'\u263A'},   {65, U'A'},
               {127, U'\u2302'}, {128, U'\u00C7'}, {176, U'\u2591'},
               {205, U'\u2550'}, {213, U'\u2552'}, {255, U'\u00A0'}};
  for (const auto& c : cases) EXPECT_EQ(cp437_code_point(c.code), c.code_point) << int{c.code};
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t code_point = cp437_code_point(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(code_point >= 0x20 && code_point != 0x7F && code_point < 0x10000) << code;
    EXPECT_TRUE(seen.insert(code_point).second) << "code " << code << " repeats a code point";
  }
}

}  // namespace
}  // namespace gagwire
