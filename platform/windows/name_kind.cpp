#include "platform/file_system.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"
#include "platform/windows/windows_file.h"

namespace gagwire {

NameKind HostFileSystem::name_kind(const std::string& name) {
  NoCriticalErrorBox quiet;
  const std::wstring wide = wide_file_name(name);
  if (wide.empty()) return NameKind::kNothing;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return NameKind::kOther;
  // A device (NUL, a link to one) may have the attributes of a file,
  // or none: the name opened for no access at all, which reads, writes and
  // waits for nothing, tells what it is.
  HANDLE handle = CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return attributes == INVALID_FILE_ATTRIBUTES ? NameKind::kNothing : NameKind::kFile;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type == FILE_TYPE_DISK ? NameKind::kFile : NameKind::kOther;
}

}  // namespace gagwire
