#include "platform/file_name_case.h"

#include <string>

#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"

namespace gagwire {

bool same_file_name(std::string_view a, std::string_view b) {
  const std::wstring wide_a = wide_from_utf8(a);
  const std::wstring wide_b = wide_from_utf8(b);
  // The ordinal comparison that ignores case is the one NTFS and FAT make:
  // each letter upper-cased by the system's own table, nothing else folded.
  return CompareStringOrdinal(wide_a.data(), static_cast<int>(wide_a.size()), wide_b.data(),
                              static_cast<int>(wide_b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace gagwire
