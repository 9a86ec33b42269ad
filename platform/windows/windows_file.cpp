#include "platform/windows/windows_file.h"

#include <algorithm>
#include <vector>

#include "platform/windows/windows_error.h"

namespace gagwire {
namespace {

// ReadFile and WriteFile take at most a DWORD of bytes at a time.
DWORD chunk(std::size_t size) { return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD)); }

// Writes what the system holds of the file open on `handle` to its disk.
// A console or pipe has no disk to reach.
HostError flush(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK || FlushFileBuffers(handle)) return {};
  return last_windows_error();
}

class HandleFile : public HostFile {
 public:
  HandleFile(HANDLE handle, bool written) : handle_(handle), written_(written) {}
  ~HandleFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HandleFile(const HandleFile&) = delete;
  HandleFile& operator=(const HandleFile&) = delete;

  IoResult read(char* buffer, std::size_t size) override {
    NoCriticalErrorBox quiet;
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, chunk(size), &got, nullptr)) {
      // The end of a file is a count of 0, however it is reported.
      if (GetLastError() == ERROR_HANDLE_EOF) return {0, {}};
      return {0, last_windows_error()};
    }
    return {got, {}};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    NoCriticalErrorBox quiet;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD put = 0;
    if (!WriteFile(handle_, data, chunk(size), &put, &at)) return {put, last_windows_error()};
    return {put, {}};
  }

  HostError truncate(std::uint64_t length) override {
    NoCriticalErrorBox quiet;
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFilePointerEx(handle_, end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle_))
      return last_windows_error();
    return {};
  }

  HostError close() override {
    NoCriticalErrorBox quiet;
    // What was written reaches the disk before the run counts it written.
    HostError flushed = written_ ? flush(handle_) : HostError{};
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle) && !flushed) return last_windows_error();
    return flushed;
  }

 private:
  HANDLE handle_;
  bool written_;
};

// Copies the whole of `from` over `to`, which is cut to the length copied.
HostError copy_in_place(const std::wstring& from, const std::wstring& to) {
  HANDLE source =
      CreateFileW(from.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (source == INVALID_HANDLE_VALUE) return last_windows_error();
  HANDLE target =
      CreateFileW(to.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (target == INVALID_HANDLE_VALUE) {
    HostError error = last_windows_error();
    CloseHandle(source);
    return error;
  }
  HostError error;
  std::vector<char> block(1 << 16);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
      error = last_windows_error();
      break;
    }
    if (got == 0) {
      if (!SetEndOfFile(target)) error = last_windows_error();
      break;
    }
    DWORD put = 0;
    if (!WriteFile(target, block.data(), got, &put, nullptr) || put != got) {
      error = put != got && GetLastError() == ERROR_SUCCESS ? error_from_windows(ERROR_DISK_FULL)
                                                            : last_windows_error();
      break;
    }
  }
  CloseHandle(source);
  if (!error) error = flush(target);
  if (!CloseHandle(target) && !error) error = last_windows_error();
  return error;
}

class ReplacementFile final : public HandleFile {
 public:
  ReplacementFile(HANDLE handle, std::wstring temporary, std::wstring target)
      : HandleFile(handle, true), temporary_(std::move(temporary)), target_(std::move(target)) {}
  ~ReplacementFile() override {
    // Closed first: a file that is open is not removed until it is closed.
    HandleFile::close();
    if (!committed_) DeleteFileW(temporary_.c_str());
  }

  HostError close() override {
    HostError closed = HandleFile::close();
    if (closed) return closed;  // the destructor removes the new file
    NoCriticalErrorBox quiet;
    // The one step at which readers see the new contents instead of the
    // old: they open either file whole, never a mix.
    // The flush at close put the new bytes on the disk before the move,
    // and the move reaches the disk before it returns: a power cut leaves
    // the old file or the new one.
    if (MoveFileExW(temporary_.c_str(), target_.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      committed_ = true;
      return {};
    }
    // A program that holds the file open and lets others write it but not
    // replace it (the usual sharing of a reader) gets it written in place,
    // as it would have been before there was any replacing.
    return copy_in_place(temporary_, target_);
  }

 private:
  std::wstring temporary_;
  std::wstring target_;
  bool committed_ = false;
};

}  // namespace

NoCriticalErrorBox::NoCriticalErrorBox() {
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &saved_);
}

NoCriticalErrorBox::~NoCriticalErrorBox() { SetThreadErrorMode(saved_, nullptr); }

std::unique_ptr<HostFile> file_on_handle(HANDLE handle, bool written) {
  return std::make_unique<HandleFile>(handle, written);
}

std::unique_ptr<HostFile> replacement_file(HANDLE handle, std::wstring temporary,
                                           std::wstring target) {
  return std::make_unique<ReplacementFile>(handle, std::move(temporary), std::move(target));
}

}  // namespace gagwire
