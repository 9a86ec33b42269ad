#ifndef GAGWIRE_PLATFORM_WINDOWS_WIDE_TEXT_H_
#define GAGWIRE_PLATFORM_WINDOWS_WIDE_TEXT_H_

#include <string>
#include <string_view>

namespace gagwire {

// A file name of the program's, UTF-8 as every text inside the program is,
// as the wide-character calls take it. Empty when it is not UTF-8, so that
// no other file than the one named is ever reached.
std::wstring wide_file_name(std::string_view name);

// `text` (UTF-8) as wide text; a byte that is no part of UTF-8 becomes
// U+FFFD, as a terminal shows it.
std::wstring wide_from_utf8(std::string_view text);

// `text` in UTF-8.
std::string utf8_from_wide(std::wstring_view text);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_WINDOWS_WIDE_TEXT_H_
