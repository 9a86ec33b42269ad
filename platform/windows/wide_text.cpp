/*
 * Converts between UTF-8 and UTF-16 in two passes: the first call measures, the second fills a
 * string of exactly that length.
 */
#include "platform/windows/wide_text.h"

#include "platform/windows/win32.h"

namespace gagwire {
namespace {

std::wstring wide(std::string_view text, DWORD flags) {
  // The system call fails on a length of 0, so empty text is answered first.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The explicit size lets `text` lack a terminator. The two bytes of "é" measure 1.
  const int length = MultiByteToWideChar(CP_UTF8, flags, text.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, text.data(), size, result.data(), length);
  return result;
}

}  // namespace

std::wstring wide_file_name(std::string_view name) { return wide(name, MB_ERR_INVALID_CHARS); }

std::wstring wide_from_utf8(std::string_view text) { return wide(text, 0); }

std::string utf8_from_wide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace gagwire
