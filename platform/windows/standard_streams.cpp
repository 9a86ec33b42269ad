#include "platform/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/text_lines.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"

namespace gagwire {
namespace {

constexpr std::size_t kMostAtOnce = 1 << 20;

// Whether a write to standard output met a pipe whose reader went away.
bool output_reader_gone = false;

bool write_through(HANDLE handle, std::string_view bytes) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD size = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
    // WriteFile passes the bytes as they are: no line-end translation.
    if (!WriteFile(handle, bytes.data(), size, &put, nullptr) || put == 0) {
      const DWORD error = GetLastError();
      // A pipe whose reader closed it: ERROR_NO_DATA on Windows, the others
      // where the pipe went with its reader.
      if ((error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
           error == ERROR_PIPE_NOT_CONNECTED) &&
          handle == GetStdHandle(STD_OUTPUT_HANDLE))
        output_reader_gone = true;
      return false;
    }
    bytes.remove_prefix(put);
  }
  return true;
}

// A console shows the bytes WriteFile gives it in its own code page (437
// or 850 for most), so text for it goes out as the characters themselves.
bool write_to_console(HANDLE console, std::string_view text) {
  const std::wstring wide = wide_from_utf8(text);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD put = 0;
    const DWORD size = static_cast<DWORD>(std::min(rest.size(), kMostAtOnce));
    if (!WriteConsoleW(console, rest.data(), size, &put, nullptr) || put == 0) return false;
    rest.remove_prefix(put);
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
    HANDLE null_device =
        CreateFileW(L"NUL", which == STD_INPUT_HANDLE ? GENERIC_READ : GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    SetStdHandle(which, null_device);
  }
}

bool write_standard_output(std::string_view bytes) {
  return write_through(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

bool write_standard_text(StandardStream stream, std::string_view text) {
  HANDLE handle =
      GetStdHandle(stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  const std::string lines = host_text(text);
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return write_to_console(handle, lines);
  return write_through(handle, lines);
}

void end_if_reader_gone(int status) {
  if (output_reader_gone) ExitProcess(static_cast<UINT>(status));
}

}  // namespace gagwire
