#include "textio/byte_scanner.h"

#include <string>

#include <gtest/gtest.h>

namespace gagwire {
namespace {

// Bytes that look like candidates to a scan for "below 0x1B" and are not:
// other control codes, the first byte above the range, and high bytes that a
// signed comparison would take for low ones.
constexpr char kDecoys[] = {0x01, 0x09, 0x0B, 0x0C, 0x19, 0x1B, 0x1F, '\x80', '\xFF'};
constexpr char kSpecials[] = {0x0D, 0x0A, 0x00, 0x1A};

// Every special byte at every position of texts long enough for the
// sixteen-byte and eight-byte steps and their tails, behind decoys that
// share its sixteen bytes.
TEST(ByteScannerTest, FindsTheFirstSpecialByteAtEveryPosition) {
  for (std::size_t length = 1; length <= 48; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (char special : kSpecials) {
        std::string text(length, 'x');
        for (std::size_t i = 0; i < at; ++i) text[i] = kDecoys[i % sizeof kDecoys];
        text[at] = special;
        // A second special byte behind the first must not be the one found.
        if (at + 1 < length) text[at + 1] = 0x0D;
        const char* found = find_special(text.data(), text.data() + length);
        ASSERT_EQ(found - text.data(), static_cast<std::ptrdiff_t>(at))
            << "length " << length << ", byte " << int{special} << " at " << at;
      }
    }
  }
}

TEST(ByteScannerTest, TextWithoutSpecialBytesGivesTheEnd) {
  for (std::size_t length = 0; length <= 48; ++length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += kDecoys[i % sizeof kDecoys];
    EXPECT_EQ(find_special(text.data(), text.data() + length), text.data() + length)
        << "length " << length;
  }
}

}  // namespace
}  // namespace gagwire
