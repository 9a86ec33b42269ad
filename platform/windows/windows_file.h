#ifndef GAGWIRE_PLATFORM_WINDOWS_WINDOWS_FILE_H_
#define GAGWIRE_PLATFORM_WINDOWS_WINDOWS_FILE_H_

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/windows/win32.h"

namespace gagwire {

// Every file of the board is opened sharing everything: the board may read
// a file while a run writes it, and a run reads files that others have
// open, as on a POSIX host, where nothing excludes anyone. The run lock is
// what keeps two runs apart.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// While it lives, a failing drive makes the calls of this thread fail
// instead of asking the user to insert a disk or to retry.
class NoCriticalErrorBox final {
 public:
  NoCriticalErrorBox();
  ~NoCriticalErrorBox();
  NoCriticalErrorBox(const NoCriticalErrorBox&) = delete;
  NoCriticalErrorBox& operator=(const NoCriticalErrorBox&) = delete;

 private:
  DWORD saved_ = 0;
};

// A file open on `handle`, which it owns, written as it comes, and
// flushed to its disk at close() when it is `written`: a file only read,
// or a device.
std::unique_ptr<HostFile> file_on_handle(HANDLE handle, bool written);

// The file open for writing on `handle`, which it owns, written in place
// at close(): what is written is kept until then, and the bytes past the
// old end go first, so that a full disk leaves the old bytes whole.
std::unique_ptr<HostFile> in_place_file(HANDLE handle);

// A new file open on `handle` at `temporary`, which close() moves over
// `target`. Where the move is refused (a program holds `target` open
// without letting it be replaced), close() writes the new contents into
// `target` in place instead, as in_place_file() does, unless the file is
// replaced `whole` or not at all. Given up without close(), or failed, the
// new file is removed.
std::unique_ptr<HostFile> replacement_file(HANDLE handle, std::wstring temporary,
                                           std::wstring target, bool whole);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_WINDOWS_WINDOWS_FILE_H_
