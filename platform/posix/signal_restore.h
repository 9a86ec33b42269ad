#ifndef GAGWIRE_PLATFORM_POSIX_SIGNAL_RESTORE_H_
#define GAGWIRE_PLATFORM_POSIX_SIGNAL_RESTORE_H_

#include <termios.h>

#include <string_view>

namespace gagwire {

// Puts the terminal back when SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGABRT
// ends the process: the handler writes the registered bytes to standard
// output, restores the registered terminal modes of standard input, and
// then lets the signal end the process with its default action. The program has no
// other reaction of its own to these signals.
//
// The registrations are process-wide because a signal handler can reach
// nothing else; each setter replaces its earlier value.

// Installs the handlers. Idempotent.
void install_signal_restore();

// Bytes that undo the renderer's terminal modes (show the cursor, autowrap
// on, colours reset). At most 256 bytes; longer input is cut.
void set_signal_restore_bytes(std::string_view bytes);

// Terminal modes of standard input to put back, or none when `modes` is null.
void set_restore_modes(const termios* modes);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_POSIX_SIGNAL_RESTORE_H_
