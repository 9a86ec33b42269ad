#include "platform/file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gagwire {
namespace {

template <typename Call>
auto retry_interrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) return static_cast<decltype(result)>(-errno);
  }
}

}  // namespace

int PosixFileSystem::open_for_reading(const std::string& name) {
  return retry_interrupted([&] { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC); });
}

int PosixFileSystem::open_for_writing(const std::string& name) {
  for (;;) {
    // An existing file is reused in place, so it keeps its owner and mode.
    int fd = retry_interrupted([&] { return ::open(name.c_str(), O_WRONLY | O_CLOEXEC); });
    if (fd != -ENOENT) return fd;
    fd = retry_interrupted([&] {
      return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    // Someone else created it between the two opens: reuse theirs.
    if (fd != -EEXIST) return fd;
  }
}

std::int64_t PosixFileSystem::read(int handle, char* buffer, std::size_t size) {
  return retry_interrupted([&] { return ::read(handle, buffer, size); });
}

std::int64_t PosixFileSystem::write_at(int handle, std::uint64_t offset, const char* data,
                                       std::size_t size) {
  return retry_interrupted(
      [&] { return ::pwrite(handle, data, size, static_cast<off_t>(offset)); });
}

int PosixFileSystem::truncate(int handle, std::uint64_t length) {
  return retry_interrupted([&] { return ::ftruncate(handle, static_cast<off_t>(length)); });
}

int PosixFileSystem::close(int handle) {
  // The descriptor is released even when close reports an error, and
  // retrying after EINTR could close a descriptor reused by then.
  return ::close(handle) == 0 ? 0 : -errno;
}

}  // namespace gagwire
