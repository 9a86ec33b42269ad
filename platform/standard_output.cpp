#include "platform/standard_output.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace gagwire {

namespace {

void write_through(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // failures are ignored by design
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

PosixStandardOutput::PosixStandardOutput() { buffer_.reserve(kBufferSize); }

PosixStandardOutput::~PosixStandardOutput() { flush(); }

void PosixStandardOutput::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) flush();
  if (bytes.size() >= kBufferSize) {
    write_through(bytes);
    return;
  }
  buffer_.append(bytes);
}

void PosixStandardOutput::flush() {
  write_through(buffer_);
  buffer_.clear();
}

}  // namespace gagwire

namespace gagwire {

void fill_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is this one.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
}

void ignore_broken_pipe() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace gagwire
