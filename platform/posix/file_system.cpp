#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/posix/errno_error.h"

namespace gagwire {
namespace {

// Runs `call` until it is not interrupted; a negative result leaves the
// reason in errno.
template <typename Call>
auto retry_interrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

class PosixFile final : public HostFile {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  IoResult read(char* buffer, std::size_t size) override {
    ssize_t n = retry_interrupted([&] { return ::read(fd_, buffer, size); });
    if (n < 0) return {0, error_from_errno(errno)};
    return {static_cast<std::size_t>(n), {}};
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    ssize_t n =
        retry_interrupted([&] { return ::pwrite(fd_, data, size, static_cast<off_t>(offset)); });
    if (n < 0) return {0, error_from_errno(errno)};
    return {static_cast<std::size_t>(n), {}};
  }

  HostError truncate(std::uint64_t length) override {
    int result = retry_interrupted([&] { return ::ftruncate(fd_, static_cast<off_t>(length)); });
    return result < 0 ? error_from_errno(errno) : HostError{};
  }

  HostError close() override {
    // The descriptor is released even when close reports an error, and
    // retrying after EINTR could close a descriptor reused by then.
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? HostError{} : error_from_errno(errno);
  }

 private:
  int fd_;
};

OpenResult opened(int fd) {
  if (fd < 0) return {nullptr, error_from_errno(errno)};
  // Without memory for its owner the descriptor is given back at once
  // rather than lost.
  std::unique_ptr<HostFile> file(new (std::nothrow) PosixFile(fd));
  if (!file) {
    ::close(fd);
    return {nullptr, error_from_errno(ENOMEM)};
  }
  return {std::move(file), {}};
}

}  // namespace

OpenResult HostFileSystem::open_for_reading(const std::string& name) {
  return opened(retry_interrupted([&] { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC); }));
}

OpenResult HostFileSystem::open_for_writing(const std::string& name) {
  for (;;) {
    // An existing file is reused in place, so it keeps its owner and mode.
    int fd = retry_interrupted([&] { return ::open(name.c_str(), O_WRONLY | O_CLOEXEC); });
    if (fd >= 0 || errno != ENOENT) return opened(fd);
    fd = retry_interrupted(
        [&] { return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    // Someone else created it between the two opens: reuse theirs.
    if (fd >= 0 || errno != EEXIST) return opened(fd);
  }
}

}  // namespace gagwire
