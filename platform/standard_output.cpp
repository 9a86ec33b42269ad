#include "platform/standard_output.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace gagwire {

void PosixStandardOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // failures are ignored by design
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace gagwire

namespace gagwire {

void ignore_broken_pipe() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace gagwire
