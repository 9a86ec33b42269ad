#include "platform/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>

#include "platform/windows/win32.h"

namespace gagwire {
namespace {

bool write_through(DWORD which, std::string_view bytes) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    // WriteFile passes the bytes as they are: no line-end translation.
    if (!WriteFile(handle, bytes.data(), size, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

}  // namespace

void prepare_standard_streams() {
  // What goes through the C library's streams passes as it is, as here
  // every other byte does: no LF becomes CR LF on the way out, and no CR LF
  // a LF on the way in.
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);

  // A standard handle the parent gave but that is no handle here could be
  // given to a file the run opens, which would then receive the text meant
  // for the stream: such a handle is replaced by the null device. A stream
  // that is missing altogether stays missing and its writes are dropped.
  const DWORD streams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (DWORD which : streams) {
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) continue;
    SetLastError(ERROR_SUCCESS);
    if (GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() != ERROR_INVALID_HANDLE)
      continue;
    HANDLE null_device = CreateFileW(
        L"NUL", which == STD_INPUT_HANDLE ? GENERIC_READ : GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    SetStdHandle(which, null_device);
  }
}

bool write_standard_output(std::string_view bytes) {
  return write_through(STD_OUTPUT_HANDLE, bytes);
}

void write_standard_error(std::string_view bytes) { (void)write_through(STD_ERROR_HANDLE, bytes); }

}  // namespace gagwire
