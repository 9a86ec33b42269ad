#include "platform/standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace gagwire {
namespace {

// Whether the process started with SIGPIPE ignored, and whether a write to
// standard output met a reader that went away.
bool pipe_signal_ignored_at_start = false;
bool output_reader_gone = false;

bool write_through(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE && fd == STDOUT_FILENO) output_reader_gone = true;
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
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction before {};
  sigaction(SIGPIPE, &ignore, &before);
  pipe_signal_ignored_at_start = before.sa_handler == SIG_IGN;
}

bool write_standard_output(std::string_view bytes) { return write_through(STDOUT_FILENO, bytes); }

// A terminal takes UTF-8 and LF as they are.
bool write_standard_text(StandardStream stream, std::string_view text) {
  return write_through(stream == StandardStream::kOutput ? STDOUT_FILENO : STDERR_FILENO, text);
}

void end_if_reader_gone(int status) {
  if (!output_reader_gone || pipe_signal_ignored_at_start) return;
  struct sigaction deflt {};
  deflt.sa_handler = SIG_DFL;
  sigemptyset(&deflt.sa_mask);
  sigaction(SIGPIPE, &deflt, nullptr);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_signal, nullptr);
  raise(SIGPIPE);
  _exit(status);  // should the signal not end the process
}

}  // namespace gagwire
