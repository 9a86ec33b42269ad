#include "textio/byte_scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace gagwire {
namespace {

bool is_special(char c) { return c == '\r' || c == '\n' || c == '\0' || c == '\x1A'; }

constexpr std::uint64_t kUntouched = 0x5A5A5A5A5A5A5A5AULL;

// Marks `bytes` with `scanner`, placed `offset` bytes into a buffer that
// ends where they end, so an address sanitizer sees any read past them.
// Checks every mark of each kind against the bytes one at a time, the clear
// bits behind them, and that no word past size / 64 + 1 is written.
void expect_marks(const ByteScanner& scanner, const std::string& bytes, const char* what,
                  std::size_t offset = 0) {
  std::vector<char> buffer(offset, 'x');
  buffer.insert(buffer.end(), bytes.begin(), bytes.end());
  const std::size_t words = bytes.size() / 64 + 2;
  std::vector<std::uint64_t> specials(words, kUntouched), ends(words, kUntouched),
      feeds(words, kUntouched);
  scanner.mark(buffer.data() + offset, bytes.size(),
               ByteMarks{specials.data(), ends.data(), feeds.data()});
  const struct {
    const char* kind;
    const std::vector<std::uint64_t>& marks;
    bool (*marked)(char);
  } kinds[] = {
      {"specials", specials, is_special},
      {"line ends", ends, [](char c) { return c == '\r'; }},
      {"line feeds", feeds, [](char c) { return c == '\n'; }},
  };
  for (const auto& kind : kinds) {
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      bool marked = (kind.marks[k / 64] >> (k % 64)) & 1;
      ASSERT_EQ(marked, kind.marked(bytes[k]))
          << scanner.name << ", " << kind.kind << ", " << what << ", size " << bytes.size()
          << ", offset " << offset << ", byte " << k;
    }
    const std::size_t last = bytes.size() / 64;
    ASSERT_EQ(kind.marks[last] >> (bytes.size() % 64), 0u)
        << scanner.name << ", " << kind.kind << ", " << what;
    ASSERT_EQ(kind.marks[last + 1], kUntouched)
        << scanner.name << ", " << kind.kind << ", " << what;
  }
}

TEST(ByteScannerTest, TheWidestIsTheLastAndEveryProcessorHasOne) {
  auto scanners = available_scanners();
  ASSERT_FALSE(scanners.empty());
  EXPECT_EQ(&widest_scanner(), &scanners.back());
  for (std::size_t i = 1; i < scanners.size(); ++i)
    EXPECT_GT(scanners[i].width, scanners[i - 1].width) << scanners[i].name;
}

TEST(ByteScannerTest, EveryByteValueAtEveryPlaceOfAGroupAndItsTail) {
  for (const ByteScanner& scanner : available_scanners()) {
    for (int value = 0; value < 256; ++value) {
      // 130 bytes: two whole groups and a tail of two, so the byte stands
      // in every lane of a step, at both ends of a group, and in the tail.
      for (std::size_t at = 0; at < 130; ++at) {
        std::string bytes(130, 'x');
        bytes[at] = static_cast<char>(value);
        expect_marks(scanner, bytes, ("byte value " + std::to_string(value)).c_str());
        if (HasFailure()) return;
      }
    }
  }
}

TEST(ByteScannerTest, EverySizeAndEveryStartingAddress) {
  std::mt19937 random(13);
  // Mostly special bytes and the bytes next to them, which a scanner that
  // compares by ranges would take for one.
  const std::string alphabet("\r\n\0\x1A\x0B\x0C\x0E\x09\x19\x1B\x8D\x8A\x80\xFF a", 16);
  std::string pool(4096, ' ');
  for (char& c : pool) c = alphabet[random() % alphabet.size()];
  for (const ByteScanner& scanner : available_scanners()) {
    for (std::size_t size = 0; size <= 260; ++size) {
      for (std::size_t offset = 0; offset < 64; offset += 7) {
        expect_marks(scanner, pool.substr(offset + size, size), "random bytes", offset);
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace gagwire
