#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace gagwire {
namespace {

bool write_through(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void prepare_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is this one.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

bool write_standard_output(std::string_view bytes) { return write_through(STDOUT_FILENO, bytes); }

// A terminal takes UTF-8 and LF as they are.
bool write_standard_text(StandardStream stream, std::string_view text) {
  return write_through(stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO, text);
}

}  // namespace gagwire
