#ifndef GAGWIRE_ADMIN_ENCODING_CODE_PAGES_H_
#define GAGWIRE_ADMIN_ENCODING_CODE_PAGES_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace gagwire::admin {

// A single-byte character set as editors and old systems save text in it:
// ASCII below 0x80, and one character for each byte above.
struct CodePage {
  std::string_view name;  // iconv's own name: "ISO-8859-3"
  std::string_view text;  // for messages: "ISO-8859-3 (Latin-3)"
  // Whether the import's guess weighs this page's reading of a source that
  // is not UTF-8 (encoding_guess.h).
  bool guessed;
  // The character of each byte from 0x80 on; U+FFFD where the page has
  // none.
  char16_t high[128];

  char32_t character(unsigned char byte) const { return byte < 0x80 ? byte : high[byte - 0x80]; }
};

// Every code page import reads, code page 437 first and Windows code page
// 1252 second; the same on every host, since the tables are in the code.
std::span<const CodePage> code_pages();
const CodePage& cp437_page();
const CodePage& cp1252_page();

// The page that `name` stands for among the names iconv takes for it
// ("latin1", "CP852", "ISO_8859-2", "koi8-r", "1252"), letter case,
// dashes, underscores and blanks aside; nullptr for a name it does not
// know.
const CodePage* code_page_named(std::string_view name);

// The name that --from is told to take for `page`: iconv's, but "CP437"
// for what iconv calls "IBM437", as sysops know the DOS pages.
std::string code_page_option_name(const CodePage& page);

// `name` as code_page_named compares it: capitals, without dashes,
// underscores and blanks.
std::string normalized_encoding_name(std::string_view name);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_ENCODING_CODE_PAGES_H_
