#include "platform/file_system.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"

namespace gagwire {

NameKind HostFileSystem::name_kind(const std::string& name) {
  const std::wstring wide = wide_file_name(name);
  if (wide.empty()) return NameKind::kNothing;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return NameKind::kNothing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NameKind::kOther : NameKind::kFile;
}

}  // namespace gagwire
