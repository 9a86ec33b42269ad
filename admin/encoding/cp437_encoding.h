#ifndef GAGWIRE_ADMIN_ENCODING_CP437_ENCODING_H_
#define GAGWIRE_ADMIN_ENCODING_CP437_ENCODING_H_

#include <optional>
#include <string>
#include <string_view>

namespace gagwire::admin {

// The code page 437 bytes that stand for the character `code` in a joke
// line, or nothing when there are none. Printable ASCII stands for itself
// and the characters of codes 0x80-0xFE for their codes, exactly as the
// screen draws them, so that the two directions cannot disagree.
// Characters that code page 437 lacks get their plain forms, every one
// that glibc's `iconv -t CP437//TRANSLIT` gives (Ł "L", ő "o", € "EUR",
// Ж "ZH", ﬁ "fi"), some of them as typists write them: curly quotes
// straight, an en dash "-", an em dash "--", an ellipsis "...", a
// no-break or other wide space a blank, invisible ones nothing. CJK
// ideographs and pictographs have none. Control characters, tab
// included, have no form here: the caller decides what becomes of them.
std::optional<std::string> cp437_form(char32_t code);

// Whether code page 437 has a byte of its own for `code`, which its form
// then is, rather than a plain form.
bool in_cp437(char32_t code);

// The small letter of `code` where it is a capital of the Latin, Greek or
// Cyrillic script (É as é, Σ as σ, Ж as ж), and `code` itself otherwise.
char32_t small_letter(char32_t code);

// Code page 437 `text` with each capital letter whose small letter code
// page 437 has made small, for comparing letter case aside: "CAFÉ" as
// "café", "Σ" as "σ". Capitals it has no small letter for (Γ) stay.
std::string cp437_small_letters(std::string_view text);

// Code page 437 `text` as UTF-8 for editing: every byte as the screen
// draws it, except that a tab stays a tab.
std::string utf8_from_cp437(std::string_view text);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_ENCODING_CP437_ENCODING_H_
