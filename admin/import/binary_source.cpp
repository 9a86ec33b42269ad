#include "admin/import/binary_source.h"

#include <cstdint>

namespace gagwire::admin {
namespace {

std::uint32_t big_endian_at(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = at; i < at + 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

// strfile's index: a version of 1 or 2, the number of entries, three more
// words, the delimiter and three bytes of padding, then one offset more
// than there are entries, every word big-endian.
bool is_fortune_index(std::string_view bytes) {
  constexpr std::size_t kHeader = 24;
  if (bytes.size() < kHeader) return false;
  const std::uint32_t version = big_endian_at(bytes, 0);
  const std::uint64_t entries = big_endian_at(bytes, 4);
  return (version == 1 || version == 2) && bytes.substr(21, 3) == std::string_view("\0\0\0", 3) &&
         bytes.size() == kHeader + 4 * (entries + 1);
}

struct Packed {
  std::string_view magic;
  const char* kind;
  const char* unpacker;
};

constexpr Packed kPacked[] = {
    {"\x1F\x8B", "a gzip-compressed file", "gunzip"},
    {"\x1F\x9D", "a compressed file", "uncompress"},
    {{"\xFD"
      "7zXZ\0",
      6},
     "an xz-compressed file",
     "unxz"},
    {"\x28\xB5\x2F\xFD", "a zstd-compressed file", "unzstd"},
    {"LZIP\x01", "an lzip-compressed file", "lzip -d"},  // the letters, then version 1
    {"PK\x03\x04", "a ZIP archive", "unzip"},
    {"7z\xBC\xAF\x27\x1C", "a 7-Zip archive", "7z x"},
};

}  // namespace

std::optional<std::string> why_not_text(std::string_view bytes, const std::string& path) {
  if (is_fortune_index(bytes)) {
    constexpr std::string_view kIndexEnd = ".dat";
    const bool named = path.size() > kIndexEnd.size() &&
                       std::string_view(path).substr(path.size() - kIndexEnd.size()) == kIndexEnd;
    return "it is not text but a fortune file's index, which strfile makes; import the fortune "
           "file " +
           (named ? "beside it, " + path.substr(0, path.size() - kIndexEnd.size())
                  : std::string("it indexes")) +
           ", instead";
  }
  // A text may begin with the letters of bzip2's mark, but not with its
  // first block's (or its empty stream's end) after them.
  if (bytes.size() >= 10 && bytes.substr(0, 3) == "BZh" && bytes[3] >= '1' && bytes[3] <= '9' &&
      (bytes.substr(4, 6) == "1AY&SY" || bytes.substr(4, 6) == "\x17\x72\x45\x38\x50\x90"))
    return "it is not text but a bzip2-compressed file; unpack it first (bunzip2) and import what "
           "it holds";
  for (const Packed& packed : kPacked) {
    if (bytes.substr(0, packed.magic.size()) == packed.magic) {
      return std::string("it is not text but ") + packed.kind + "; unpack it first (" +
             packed.unpacker + ") and import what it holds";
    }
  }
  return std::nullopt;
}

}  // namespace gagwire::admin
