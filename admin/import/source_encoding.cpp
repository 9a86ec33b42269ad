#include "admin/import/source_encoding.h"

#include <algorithm>
#include <cstdint>

#include "admin/encoding/utf8.h"
#include "screen/cp437.h"
#include "textio/hex_text.h"

namespace gagwire::admin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows code page 1252 where it differs from Latin-1; the five codes it
// leaves undefined stay the C1 controls that Latin-1 has there.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t latin9(unsigned char byte) {
  switch (byte) {
    case 0xA4:
      return 0x20AC;
    case 0xA6:
      return 0x0160;
    case 0xA8:
      return 0x0161;
    case 0xB4:
      return 0x017D;
    case 0xB8:
      return 0x017E;
    case 0xBC:
      return 0x0152;
    case 0xBD:
      return 0x0153;
    case 0xBE:
      return 0x0178;
    default:
      return byte;
  }
}

std::string normalized_name(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

bool is_letter(unsigned char byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }
bool is_word_edge(int byte) {
  return byte < 0 || byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// UTF-16 without a mark: text in the Latin script has a NUL byte in
// nearly every unit, on the side that the byte order puts first.
std::optional<Encoding> utf16_by_nul_bytes(std::string_view bytes) {
  const std::size_t units = std::min<std::size_t>(bytes.size(), 1 << 16) / 2;
  if (units < 1) return std::nullopt;
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < units; ++i) {
    even += bytes[2 * i] == '\0';
    odd += bytes[2 * i + 1] == '\0';
  }
  if (odd * 10 >= units * 4 && even * 20 <= units) return Encoding::kUtf16Le;
  if (even * 10 >= units * 4 && odd * 20 <= units) return Encoding::kUtf16Be;
  return std::nullopt;
}

// Weighs each byte above 0x7F by what stands beside it: code page 437's
// letters 0x80-0xA5 stand inside words, its frames 0xB0-0xDF beside other
// frames and blanks; Windows' letters 0xC0-0xFF stand inside words too,
// and its curly quotes and dashes 0x84-0x97 at a word's edge.
EncodingChoice guess_single_byte(std::string_view bytes) {
  long cp437 = 0, cp1252 = 0;
  std::size_t line = 1;
  std::size_t first_1252_line = 0, first_437_line = 0;
  unsigned char first_1252 = 0, first_437 = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\n') ++line;
    if (byte < 0x80) continue;
    const int before = i > 0 ? static_cast<unsigned char>(bytes[i - 1]) : -1;
    const int after = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : -1;
    const bool letter_before = before >= 0 && is_letter(static_cast<unsigned char>(before));
    const bool letter_after = after >= 0 && is_letter(static_cast<unsigned char>(after));
    long to437 = 0, to1252 = 0;
    if (byte <= 0xA5) {
      const bool quote_or_dash = (byte >= 0x84 && byte <= 0x85) || (byte >= 0x91 && byte <= 0x97);
      if (letter_before && letter_after) {
        to437 = 2;
      } else if (quote_or_dash && (is_word_edge(before) || is_word_edge(after))) {
        to1252 = 1;
      } else if (letter_before || letter_after) {
        to437 = 1;
      }
    } else if (byte >= 0xC0) {
      if (letter_before || letter_after) {
        to1252 = 2;
      } else {
        to437 = 1;
      }
    } else if (byte >= 0xB0) {
      if (!letter_before && !letter_after) to437 = 1;
    }
    if (to437 && !first_437_line) first_437_line = line, first_437 = byte;
    if (to1252 && !first_1252_line) first_1252_line = line, first_1252 = byte;
    cp437 += to437;
    cp1252 += to1252;
  }
  EncodingChoice choice;
  if (cp1252 > cp437) {
    choice.encoding = Encoding::kCp1252;
    choice.why = "its bytes above 0x7F read as Windows' letters and quotes (" +
                 byte_text(first_1252) + " on line " + std::to_string(first_1252_line) + ")";
  } else {
    choice.encoding = Encoding::kCp437;
    choice.why = first_437_line
                     ? "its bytes above 0x7F read as code page 437's letters and "
                       "frames (" +
                           byte_text(first_437) + " on line " + std::to_string(first_437_line) + ")"
                     : std::string("it is not UTF-8, and code page 437 is the board's own");
  }
  return choice;
}

}  // namespace

std::optional<Encoding> encoding_named(std::string_view name) {
  const std::string n = normalized_name(name);
  if (n == "UTF8") return Encoding::kUtf8;
  if (n == "UTF16" || n == "UTF16LE" || n == "UCS2" || n == "UNICODE") return Encoding::kUtf16Le;
  if (n == "UTF16BE") return Encoding::kUtf16Be;
  if (n == "CP437" || n == "IBM437" || n == "437" || n == "DOS") return Encoding::kCp437;
  if (n == "CP1252" || n == "WINDOWS1252" || n == "1252" || n == "ANSI") return Encoding::kCp1252;
  if (n == "ISO88591" || n == "LATIN1" || n == "L1") return Encoding::kLatin1;
  if (n == "ISO885915" || n == "LATIN9" || n == "L9") return Encoding::kLatin9;
  return std::nullopt;
}

std::string_view encoding_text(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return "UTF-8";
    case Encoding::kUtf16Le:
      return "UTF-16 LE";
    case Encoding::kUtf16Be:
      return "UTF-16 BE";
    case Encoding::kCp437:
      return "code page 437";
    case Encoding::kCp1252:
      return "Windows code page 1252";
    case Encoding::kLatin1:
      return "ISO-8859-1";
    case Encoding::kLatin9:
      return "ISO-8859-15";
  }
  return "";
}

EncodingChoice choose_encoding(std::string_view bytes, std::optional<Encoding> given) {
  EncodingChoice choice;
  const bool utf16_given = given && (*given == Encoding::kUtf16Le || *given == Encoding::kUtf16Be);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" && (!given || *given == Encoding::kUtf8)) {
    // UTF-8 is what a source is taken for anyway: its mark needs no note.
    choice.mark_length = 3;
    return choice;
  }
  if ((!given || utf16_given) && bytes.size() >= 2) {
    if (bytes.substr(0, 2) == "\xFF\xFE")
      return {Encoding::kUtf16Le, 2, given ? "" : "its byte order mark"};
    if (bytes.substr(0, 2) == "\xFE\xFF")
      return {Encoding::kUtf16Be, 2, given ? "" : "its byte order mark"};
  }
  if (given) {
    choice.encoding = *given;
    return choice;
  }
  if (std::optional<Encoding> utf16 = utf16_by_nul_bytes(bytes)) {
    return {*utf16, 0, "its NUL bytes in every other byte, without a byte order mark"};
  }
  if (is_utf8(bytes)) return choice;
  return guess_single_byte(bytes);
}

DecodedChar decode_char(std::string_view bytes, Encoding encoding) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  switch (encoding) {
    case Encoding::kUtf8: {
      if (byte < 0x80) return {byte, 1};
      std::optional<Utf8Char> next = decode_utf8(bytes);
      if (!next) return {kReplacement, 1};
      return {next->code, next->length};
    }
    case Encoding::kUtf16Le:
    case Encoding::kUtf16Be: {
      const bool le = encoding == Encoding::kUtf16Le;
      auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return le ? static_cast<char32_t>(a | b << 8) : static_cast<char32_t>(b | a << 8);
      };
      if (bytes.size() < 2) return {kReplacement, bytes.size()};
      const char32_t first = unit(0);
      if (first < 0xD800 || first > 0xDFFF) return {first, 2};
      if (first >= 0xDC00 || bytes.size() < 4) return {kReplacement, 2};
      const char32_t second = unit(2);
      if (second < 0xDC00 || second > 0xDFFF) return {kReplacement, 2};
      return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4};
    }
    case Encoding::kCp437:
      if (byte < 0x80) return {byte, 1};
      if (byte == 0xFF) return {0x00A0, 1};
      return {cp437_code_point(byte), 1};
    case Encoding::kCp1252:
      if (byte >= 0x80 && byte <= 0x9F) return {kCp1252High[byte - 0x80], 1};
      return {byte, 1};
    case Encoding::kLatin1:
      return {byte, 1};
    case Encoding::kLatin9:
      return {latin9(byte), 1};
  }
  return {byte, 1};
}

}  // namespace gagwire::admin
