#include "platform/working_directory.h"

#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"
#include "platform/windows/windows_error.h"

namespace gagwire {

// The directory belongs to the whole process: relative names opened later, on any thread, resolve
// against it.
HostError change_directory(const std::string& path) {
  if (!SetCurrentDirectoryW(wide_file_name(path).c_str())) return last_windows_error();
  return {};
}

}  // namespace gagwire
