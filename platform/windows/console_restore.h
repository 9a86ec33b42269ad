#ifndef GAGWIRE_PLATFORM_WINDOWS_CONSOLE_RESTORE_H_
#define GAGWIRE_PLATFORM_WINDOWS_CONSOLE_RESTORE_H_

#include <optional>
#include <string_view>

#include "platform/windows/win32.h"

namespace gagwire {

// What the run changed on its console's screen buffer: its colour table
// (when it could be read) and its cursor, as they were before.
struct ConsoleLook {
  HANDLE output;
  bool has_colours;
  COLORREF colours[16];
  CONSOLE_CURSOR_INFO cursor;
};

// Puts the console back when Ctrl-C, Ctrl-Break, closing the console, or
// the user logging off or the system shutting down ends the process: the
// handler restores the registered modes, colours and cursor, writes
// the registered bytes to standard output, and then lets the system end the
// process as it would have. The program has no other reaction of its own to
// these events.
//
// The handler runs on a thread of its own, so the registrations are taken
// under a lock; each setter replaces its earlier value.

// Installs the handler. Idempotent.
void install_console_restore();

// The look of the screen buffer to put back, or none.
void set_restore_look(const std::optional<ConsoleLook>& look);

// The input mode of `input` to put back, or none when `input` is null.
void set_restore_input_mode(HANDLE input, DWORD mode);

// The output mode of `output` to put back, or none when `output` is null.
void set_restore_output_mode(HANDLE output, DWORD mode);

// The text colours of `output` to put back, or none when `output` is null.
void set_restore_text_colours(HANDLE output, WORD attributes);

// While `woken` is not null, Ctrl-C and Ctrl-Break do not end the process:
// they set `woken`, an event the end prompt waits on, and count as the key
// it waits for. Windows itself gives Ctrl-C as a key when the input is not
// processed, but Ctrl-Break, and wine's Ctrl-C from a Unix terminal, come
// as events.
void set_key_wait_event(HANDLE woken);

// Bytes to write to standard output. At most 256 bytes; longer input is cut.
void set_restore_output_bytes(std::string_view bytes);

// Puts `look` back on its screen buffer now: its colours, and its cursor's
// shape with the cursor shown.
void restore_look(const ConsoleLook& look);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_WINDOWS_CONSOLE_RESTORE_H_
