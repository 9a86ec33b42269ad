#include "platform/posix/run_mark.h"

#include <cerrno>
#include <charconv>
#include <string>

#include "platform/posix/errno_error.h"

#if defined(__linux__)
#include <sys/xattr.h>
#endif

namespace gagwire {
namespace {

[[maybe_unused]] constexpr char kAttribute[] = "user.gagwire.run";

}  // namespace

#if defined(__linux__)

RunMark read_run_mark(int fd) {
  char text[24];
  const ssize_t length = ::fgetxattr(fd, kAttribute, text, sizeof text);
  if (length < 0) {
    const HostError error = error_from_errno(errno);
    if (error.cause == ErrorCause::kStaleHandle) return {std::nullopt, error};
    return {};
  }
  std::uint64_t number = 0;
  const char* end = text + length;
  const auto [stop, failure] = std::from_chars(text, end, number);
  if (length == 0 || failure != std::errc() || stop != end) return {};
  return {number, {}};
}

void write_run_mark(int fd, std::uint64_t number) {
  const std::string text = std::to_string(number);
  [[maybe_unused]] int result = ::fsetxattr(fd, kAttribute, text.data(), text.size(), 0);
}

#else

// Other systems name and call their attributes differently; their files
// carry no mark, and their runs keep to what the file system shows.
RunMark read_run_mark(int) { return {}; }
void write_run_mark(int, std::uint64_t) {}

#endif

}  // namespace gagwire
