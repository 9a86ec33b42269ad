#ifndef GAGWIRE_PLATFORM_WINDOWS_WIDE_TEXT_H_
#define GAGWIRE_PLATFORM_WINDOWS_WIDE_TEXT_H_

#include <string>
#include <string_view>

namespace gagwire {

// A file name of the program's as the wide-character calls take it: its
// bytes read in the system's ANSI code page, as the narrow calls would read
// them. Empty when they are not text in that code page.
std::wstring wide_file_name(std::string_view name);

// `text` in UTF-8.
std::string utf8_from_wide(std::wstring_view text);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_WINDOWS_WIDE_TEXT_H_
