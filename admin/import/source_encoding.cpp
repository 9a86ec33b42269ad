/*
 * Settles which encoding a source is in and decodes it one character at a time. `choose_encoding`
 * looks for a byte order mark, then goes by the encoding the user gave, then by the pattern of NUL
 * bytes, then by whether the bytes are valid UTF-8, and last weighs code pages against each other.
 * Its choice carries the length of the mark to skip and words for messages. `decode_char` then
 * turns the bytes at the front of a view into a code point and the number of bytes it took.
 */
#include "admin/import/source_encoding.h"

#include <algorithm>
#include <cstdint>

#include "admin/encoding/encoding_guess.h"
#include "admin/encoding/utf8.h"
#include "admin/list/shown_text.h"

namespace gagwire::admin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-16 without a mark: text in the Latin script has a NUL byte in
// nearly every unit, on the side that the byte order puts first.
std::optional<Encoding::Form> utf16_by_nul_bytes(std::string_view bytes) {
  // At most the first 64 KiB are sampled, which is 32,768 units.
  const std::size_t units = std::min<std::size_t>(bytes.size(), 1 << 16) / 2;
  if (units < 1) return std::nullopt;
  std::size_t even = 0, odd = 0;
  for (std::size_t i = 0; i < units; ++i) {
    even += bytes[2 * i] == '\0';
    odd += bytes[2 * i + 1] == '\0';
  }
  // One side needs NULs in at least 40% of the units and the other in at most 5%: of 100 units, 40
  // or more against 5 or fewer. "A" is 41 00 in little-endian order, so its NUL falls on the odd
  // side.
  if (odd * 10 >= units * 4 && even * 20 <= units) return Encoding::Form::kUtf16Le;
  if (even * 10 >= units * 4 && odd * 20 <= units) return Encoding::Form::kUtf16Be;
  return std::nullopt;
}

// "\"don’t\"" as `page` reads the word around `evidence`.
std::string word_read(std::string_view bytes, const Evidence& evidence, const CodePage& page) {
  return quoted_utf8(utf8_reading(word_around(bytes, evidence.at), page));
}

EncodingChoice guess_code_page(std::string_view bytes) {
  EncodingWeigher weigher;
  weigher.weigh(bytes, 1);
  const EncodingGuess guess = guess_encoding(weigher);
  EncodingChoice choice;
  const std::string line = guess.evidence ? " on line " + std::to_string(guess.evidence->line) : "";
  if (!guess.decided) {
    // An undecided guess must come with both pages and the evidence, as all three are dereferenced
    // here without a check.
    const Encoding one = Encoding::code_page(*guess.page);
    const Encoding other = Encoding::code_page(*guess.other);
    choice.undecided = "its bytes above 0x7F read as likely in " + encoding_text(one) + " as in " +
                       encoding_text(other) + " (" +
                       word_read(bytes, *guess.evidence, *guess.page) + line + " or " +
                       word_read(bytes, *guess.evidence, *guess.other) +
                       "): give --from=" + encoding_option_name(one) +
                       " or --from=" + encoding_option_name(other) + " to say which it is";
    return choice;
  }
  choice.encoding = Encoding::code_page(*guess.page);
  choice.why = "what its bytes above 0x7F make of the text";
  // A decided guess may lack a rival page or evidence; the reason then stays general.
  if (guess.other && guess.evidence) {
    choice.why += " (" + word_read(bytes, *guess.evidence, *guess.page) + line + ", which " +
                  std::string(guess.other->text) + " reads as " +
                  word_read(bytes, *guess.evidence, *guess.other) + ")";
  }
  return choice;
}

}  // namespace

std::optional<Encoding> encoding_named(std::string_view name) {
  const std::string n = normalized_encoding_name(name);
  if (n == "UTF8") return Encoding{};
  // UTF-16 named without a byte order is taken as little-endian, but a mark in the source can
  // still turn it to big-endian in `choose_encoding`.
  if (n == "UTF16" || n == "UTF16LE" || n == "UCS2" || n == "UCS2LE" || n == "UNICODE")
    return Encoding{Encoding::Form::kUtf16Le};
  if (n == "UTF16BE" || n == "UCS2BE") return Encoding{Encoding::Form::kUtf16Be};
  // The words sysops use for the board's own page and Windows' own.
  if (n == "DOS") return Encoding::code_page(cp437_page());
  if (n == "ANSI") return Encoding::code_page(cp1252_page());
  if (const CodePage* page = code_page_named(name)) return Encoding::code_page(*page);
  return std::nullopt;
}

std::string encoding_text(const Encoding& encoding) {
  switch (encoding.form) {
    case Encoding::Form::kUtf8:
      return "UTF-8";
    case Encoding::Form::kUtf16Le:
      return "UTF-16 LE";
    case Encoding::Form::kUtf16Be:
      return "UTF-16 BE";
    case Encoding::Form::kCodePage:
      return std::string(encoding.page->text);
  }
  return "";
}

std::string encoding_option_name(const Encoding& encoding) {
  switch (encoding.form) {
    case Encoding::Form::kUtf8:
      return "UTF-8";
    case Encoding::Form::kUtf16Le:
      return "UTF-16LE";
    case Encoding::Form::kUtf16Be:
      return "UTF-16BE";
    case Encoding::Form::kCodePage:
      break;
  }
  return code_page_option_name(*encoding.page);
}

std::string encoding_names() {
  std::string names = "UTF-8, UTF-16, UTF-16LE, UTF-16BE";
  for (const CodePage& page : code_pages())
    names += ", " + encoding_option_name(Encoding::code_page(page));
  return names;
}

EncodingChoice choose_encoding(std::string_view bytes, std::optional<Encoding> given) {
  EncodingChoice choice;
  const bool utf16_given =
      given && (given->form == Encoding::Form::kUtf16Le || given->form == Encoding::Form::kUtf16Be);
  // When the user gave another encoding, these three bytes are not taken as a mark but left in the
  // text.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" && (!given || given->form == Encoding::Form::kUtf8)) {
    // UTF-8 is what a source is taken for anyway: its mark needs no note.
    choice.mark_length = 3;
    return choice;
  }
  if ((!given || utf16_given) && bytes.size() >= 2) {
    // A mark overrides the byte order the user gave: FE FF selects big-endian even after UTF-16LE.
    // The reason is left empty when an encoding was given.
    const std::string why = given ? "" : "its byte order mark";
    if (bytes.substr(0, 2) == "\xFF\xFE") return {{Encoding::Form::kUtf16Le}, 2, why, ""};
    if (bytes.substr(0, 2) == "\xFE\xFF") return {{Encoding::Form::kUtf16Be}, 2, why, ""};
  }
  if (given) {
    choice.encoding = *given;
    return choice;
  }
  // This must come before the UTF-8 test: NUL is a valid UTF-8 character, so plain ASCII text
  // stored as UTF-16 would pass that test.
  if (std::optional<Encoding::Form> utf16 = utf16_by_nul_bytes(bytes)) {
    return {{*utf16}, 0, "its NUL bytes in every other byte, without a byte order mark", ""};
  }
  // Pure ASCII and empty sources end here too, with the default UTF-8.
  if (is_utf8(bytes)) return choice;
  return guess_code_page(bytes);
}

DecodedChar decode_char(std::string_view bytes, const Encoding& encoding) {
  // `bytes` must not be empty. The caller moves on by the returned length, which is at least 1 for
  // the failures handled below.
  const auto byte = static_cast<unsigned char>(bytes[0]);
  switch (encoding.form) {
    case Encoding::Form::kUtf8: {
      if (byte < 0x80) return {byte, 1};
      std::optional<Utf8Char> next = decode_utf8(bytes);
      // Just one byte is used up, so decoding resumes at the very next byte and a valid character
      // there is kept.
      if (!next) return {kReplacement, 1};
      return {next->code, next->length};
    }
    case Encoding::Form::kUtf16Le:
    case Encoding::Form::kUtf16Be: {
      const bool le = encoding.form == Encoding::Form::kUtf16Le;
      auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        // The bytes 41 00 make 0x0041 in little-endian order and 0x4100 in big-endian.
        return le ? static_cast<char32_t>(a | b << 8) : static_cast<char32_t>(b | a << 8);
      };
      // A last odd byte cannot make a unit; it becomes one replacement character.
      if (bytes.size() < 2) return {kReplacement, bytes.size()};
      const char32_t first = unit(0);
      if (first < 0xD800 || first > 0xDFFF) return {first, 2};
      // A low surrogate with no high one before it, or a high one at the end of the text, is
      // replaced alone.
      if (first >= 0xDC00 || bytes.size() < 4) return {kReplacement, 2};
      const char32_t second = unit(2);
      // The second unit is not used up, as it may be a whole character of its own.
      if (second < 0xDC00 || second > 0xDFFF) return {kReplacement, 2};
      // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4};
    }
    case Encoding::Form::kCodePage:
      return {encoding.page->character(byte), 1};
  }
  return {byte, 1};
}

}  // namespace gagwire::admin
