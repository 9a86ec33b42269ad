#include "admin/encoding/cp437_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "admin/encoding/plain_form_table.h"
#include "admin/encoding/utf8.h"
#include "screen/cp437.h"

namespace gagwire::admin {
namespace {

using CodeByte = std::pair<char32_t, char>;

// The screen's glyphs of 0x80-0xFE, read back into code points and sorted
// for lookup. 0xFF is left out: it draws as a no-break space, which a
// joke line gets as a plain blank (below), since terminals outside code
// page 437 show 0xFF as a letter.
const std::array<CodeByte, 0x7F>& high_codes() {
  static const std::array<CodeByte, 0x7F> table = [] {
    std::array<CodeByte, 0x7F> codes{};
    for (int byte = 0x80; byte < 0xFF; ++byte) {
      const std::string_view glyph = cp437_utf8(static_cast<std::uint8_t>(byte));
      codes[static_cast<std::size_t>(byte - 0x80)] = {decode_utf8(glyph)->code,
                                                      static_cast<char>(byte)};
    }
    std::sort(codes.begin(), codes.end());
    return codes;
  }();
  return table;
}

// The plain forms of our own choosing, which stand before iconv's: the
// fractions without the blanks around them, the dashes as a typist types
// them. Sorted by code point.
constexpr PlainForm kPlainForms[] = {
    {0x00A0, " "},     // no-break space
    {0x00A9, "(C)"},   // copyright sign
    {0x00AD, ""},      // soft hyphen
    {0x00AE, "(R)"},   // registered sign
    {0x00BE, "3/4"},   // three quarters
    {0x00D7, "x"},     // multiplication sign
    {0x2002, " "},     // en space
    {0x2003, " "},     // em space
    {0x2004, " "},     // three-per-em space
    {0x2005, " "},     // four-per-em space
    {0x2006, " "},     // six-per-em space
    {0x2007, " "},     // figure space
    {0x2008, " "},     // punctuation space
    {0x2009, " "},     // thin space
    {0x200A, " "},     // hair space
    {0x200B, ""},      // zero width space
    {0x200C, ""},      // zero width non-joiner
    {0x200D, ""},      // zero width joiner
    {0x2010, "-"},     // hyphen
    {0x2011, "-"},     // non-breaking hyphen
    {0x2012, "-"},     // figure dash
    {0x2013, "-"},     // en dash
    {0x2014, "--"},    // em dash
    {0x2015, "--"},    // horizontal bar
    {0x2018, "'"},     // left single quotation mark
    {0x2019, "'"},     // right single quotation mark, apostrophe
    {0x201A, "'"},     // single low-9 quotation mark
    {0x201B, "'"},     // single high-reversed-9 quotation mark
    {0x201C, "\""},    // left double quotation mark
    {0x201D, "\""},    // right double quotation mark
    {0x201E, "\""},    // double low-9 quotation mark
    {0x201F, "\""},    // double high-reversed-9 quotation mark
    {0x2022, "*"},     // bullet
    {0x2026, "..."},   // horizontal ellipsis
    {0x202F, " "},     // narrow no-break space
    {0x2032, "'"},     // prime
    {0x2033, "\""},    // double prime
    {0x2039, "<"},     // single left-pointing angle quotation mark
    {0x203A, ">"},     // single right-pointing angle quotation mark
    {0x205F, " "},     // medium mathematical space
    {0x2060, ""},      // word joiner
    {0x20AC, "EUR"},   // euro sign
    {0x2122, "(TM)"},  // trade mark sign
    {0x2212, "-"},     // minus sign
    {0xFEFF, ""},      // zero width no-break space, byte order mark
};

// The byte that draws `code` on the screen, if there is one.
std::optional<char> screen_byte(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
  const auto& high = high_codes();
  auto found =
      std::lower_bound(high.begin(), high.end(), CodeByte{code, 0},
                       [](const CodeByte& a, const CodeByte& b) { return a.first < b.first; });
  if (found != high.end() && found->first == code) return found->second;
  return std::nullopt;
}

}  // namespace

bool in_cp437(char32_t code) { return screen_byte(code).has_value(); }

std::optional<std::string> cp437_form(char32_t code) {
  if (std::optional<char> byte = screen_byte(code)) return std::string(1, *byte);
  const auto find = [code](std::span<const PlainForm> forms) -> const PlainForm* {
    auto plain = std::lower_bound(forms.begin(), forms.end(), code,
                                  [](const PlainForm& form, char32_t c) { return form.code < c; });
    return plain != forms.end() && plain->code == code ? &*plain : nullptr;
  };
  if (const PlainForm* ours = find(kPlainForms)) return std::string(ours->text);
  if (const PlainForm* iconvs = find(plain_form_table())) return std::string(iconvs->text);
  return std::nullopt;
}

char32_t small_letter(char32_t code) {
  if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7) ||
      (code >= 0x391 && code <= 0x3AB && code != 0x3A2) || (code >= 0x410 && code <= 0x42F)) {
    return code + 0x20;
  }
  if (code >= 0x400 && code <= 0x40F) return code + 0x50;
  if (code == 0x178) return 0xFF;
  if (code == 0x130) return 'i';
  // Latin Extended-A: each capital is followed by its small letter, but
  // in the two stretches that start on a small letter.
  if (code >= 0x100 && code <= 0x17E && code != 0x138 && code != 0x149) {
    const bool odd_capitals = (code >= 0x139 && code <= 0x148) || code >= 0x179;
    if ((code % 2 == 1) == odd_capitals) return code + 1;
  }
  return code;
}

std::string cp437_small_letters(std::string_view text) {
  static const std::array<char, 256> small = [] {
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
      table[static_cast<std::size_t>(byte)] = static_cast<char>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte)
      table[static_cast<std::size_t>(byte)] = static_cast<char>(byte + 0x20);
    for (const CodeByte& code : high_codes()) {
      if (std::optional<char> lower = screen_byte(small_letter(code.first));
          lower && code.first != small_letter(code.first))
        table[static_cast<unsigned char>(code.second)] = *lower;
    }
    return table;
  }();
  std::string out(text);
  for (char& c : out) c = small[static_cast<unsigned char>(c)];
  return out;
}

std::string utf8_from_cp437(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') {
      out += '\t';
    } else {
      out += cp437_utf8(static_cast<std::uint8_t>(c));
    }
  }
  return out;
}

}  // namespace gagwire::admin
