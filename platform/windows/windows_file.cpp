#include "platform/windows/windows_file.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/pending_contents.h"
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
  HandleFile(HANDLE handle, bool written)
      : handle_(handle), written_(written), disk_(GetFileType(handle) == FILE_TYPE_DISK) {}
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
    // A device has no offsets: what is written follows on.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD put = 0;
    if (!WriteFile(handle_, data, chunk(size), &put, disk_ ? &at : nullptr))
      return {put, last_windows_error()};
    return {put, {}};
  }

  HostError truncate(std::uint64_t length) override {
    // NUL as the list or the display file turns it off; there is nothing
    // to cut.
    if (!disk_) return {};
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
  bool disk_;  // a file on a disk, not a device
};

HostError write_all(HANDLE handle, const char* data, std::size_t size, std::uint64_t offset) {
  while (size > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD put = 0;
    if (!WriteFile(handle, data, chunk(size), &put, &at)) return last_windows_error();
    if (put == 0) return error_from_windows(ERROR_DISK_FULL);
    data += put;
    size -= put;
    offset += put;
  }
  return {};
}

HostError set_length(HANDLE handle, std::uint64_t length) {
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(length);
  if (!SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) || !SetEndOfFile(handle))
    return last_windows_error();
  return {};
}

// Puts `bytes` over the start of the file open on `handle`, cut to their
// length when `cut` is set, and flushes it, with the room for them had
// before the first old byte changes: the bytes past the old end are
// written first, and where they fail the file is cut back to its old
// length, so that a full disk leaves the old bytes whole.
HostError overwrite(HANDLE handle, const std::string& bytes, bool cut) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle, &size)) return last_windows_error();
  const auto old_length = static_cast<std::uint64_t>(size.QuadPart);
  if (bytes.size() > old_length) {
    const auto past = static_cast<std::size_t>(old_length);
    if (HostError failed =
            write_all(handle, bytes.data() + past, bytes.size() - past, old_length)) {
      set_length(handle, old_length);
      return failed;
    }
  }
  const std::size_t over =
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(old_length));
  if (HostError put = write_all(handle, bytes.data(), over, 0)) return put;
  if (cut && bytes.size() < old_length) {
    if (HostError cut_error = set_length(handle, bytes.size())) return cut_error;
  }
  return flush(handle);
}

// A file written in place, its new contents kept in memory until close()
// puts them over the old ones at once.
class InPlaceFile final : public HostFile {
 public:
  explicit InPlaceFile(HANDLE handle) : handle_(handle) {}
  ~InPlaceFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  IoResult read(char*, std::size_t) override {
    return {0, error_from_windows(ERROR_INVALID_HANDLE)};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    if (!kept_.write_at(offset, data, size))
      return {0, error_from_windows(ERROR_NOT_ENOUGH_MEMORY)};
    return {size, {}};
  }

  HostError truncate(std::uint64_t length) override {
    return kept_.truncate(length) ? HostError{} : error_from_windows(ERROR_NOT_ENOUGH_MEMORY);
  }

  HostError close() override {
    NoCriticalErrorBox quiet;
    HostError put = overwrite(handle_, kept_.bytes(), kept_.cut());
    HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle) && !put) return last_windows_error();
    return put;
  }

 private:
  HANDLE handle_;
  PendingContents kept_;
};

// The whole of the file `path`.
HostError read_whole(const std::wstring& path, std::string& bytes) {
  HANDLE source =
      CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (source == INVALID_HANDLE_VALUE) return last_windows_error();
  HostError error;
  std::vector<char> block(1 << 16);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
      error = last_windows_error();
      break;
    }
    if (got == 0) break;
    bytes.append(block.data(), got);
  }
  CloseHandle(source);
  return error;
}

// Writes the whole of `from` over `to` as overwrite() does.
HostError copy_in_place(const std::wstring& from, const std::wstring& to) {
  std::string bytes;
  try {
    if (HostError read = read_whole(from, bytes)) return read;
  } catch (const std::exception&) {
    return error_from_windows(ERROR_NOT_ENOUGH_MEMORY);
  }
  HANDLE target =
      CreateFileW(to.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (target == INVALID_HANDLE_VALUE) return last_windows_error();
  HostError error = overwrite(target, bytes, true);
  if (!CloseHandle(target) && !error) error = last_windows_error();
  return error;
}

class ReplacementFile final : public HandleFile {
 public:
  ReplacementFile(HANDLE handle, std::wstring temporary, std::wstring target, bool whole)
      : HandleFile(handle, true),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        whole_(whole) {}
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
    // as it would have been before there was any replacing; a file that
    // is replaced whole or not at all is left as it was.
    if (whole_) return HostError{ErrorCause::kNotReplaceable, last_windows_error().code};
    return copy_in_place(temporary_, target_);
  }

 private:
  std::wstring temporary_;
  std::wstring target_;
  bool whole_;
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

std::unique_ptr<HostFile> in_place_file(HANDLE handle) {
  return std::make_unique<InPlaceFile>(handle);
}

std::unique_ptr<HostFile> replacement_file(HANDLE handle, std::wstring temporary,
                                           std::wstring target, bool whole) {
  return std::make_unique<ReplacementFile>(handle, std::move(temporary), std::move(target), whole);
}

}  // namespace gagwire
