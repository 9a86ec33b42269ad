#ifndef GAGWIRE_TEXTIO_BYTE_STRING_H_
#define GAGWIRE_TEXTIO_BYTE_STRING_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "textio/run_error.h"

namespace gagwire {

// The program's one text type: raw code-page 437 bytes, compared byte for
// byte. No text of the run grows past this length.
constexpr std::size_t kMaxTextLength = 32767;

// Returns a + b; raises 5 "Illegal function call" at `site` when the joined
// text would be longer than kMaxTextLength.
std::string join_text(std::string_view a, std::string_view b, Site site);

// `text` without the blanks (0x20) at its start and end; tabs and every
// other byte stay. Empty for a text of blanks only.
std::string_view trim_blanks(std::string_view text);

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_BYTE_STRING_H_
