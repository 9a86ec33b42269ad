/*
 * Remembers how the console was and puts it back from a control handler when an event is about to
 * end the process. The setters store their values under one mutex, which the handler also holds
 * while it restores. restore_look() takes no lock itself, so it can be called both from the
 * handler and directly. While a key-wait event is registered, Ctrl-C and Ctrl-Break only signal
 * it.
 */
#include "platform/windows/console_restore.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/standard_streams.h"

namespace gagwire {
namespace {

// The registrations, read by the handler's thread.
std::mutex registry_lock;
std::optional<ConsoleLook> registered_look;
// A null handle means nothing is registered, and the value beside it is then ignored.
HANDLE registered_input = nullptr;
DWORD registered_mode = 0;
HANDLE registered_output = nullptr;
DWORD registered_output_mode = 0;
HANDLE registered_text = nullptr;
WORD registered_text_colours = 0;
std::string registered_bytes;
HANDLE registered_key_wait = nullptr;

BOOL WINAPI restore_and_end(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    // Held across SetEvent(), so that once set_key_wait_event(nullptr) has returned, the handler
    // no longer uses the event and its owner may close it.
    std::lock_guard<std::mutex> hold(registry_lock);
    if (registered_key_wait) {
      SetEvent(registered_key_wait);
      return TRUE;
    }
  }
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
      // The guard above has gone out of scope by now; std::mutex must not be locked twice by one
      // thread.
      std::lock_guard<std::mutex> hold(registry_lock);
      if (registered_input) SetConsoleMode(registered_input, registered_mode);
      if (registered_output) SetConsoleMode(registered_output, registered_output_mode);
      if (registered_text) SetConsoleTextAttribute(registered_text, registered_text_colours);
      if (registered_look) restore_look(*registered_look);
      write_standard_output(registered_bytes);
      break;
    }
    default:
      break;
  }
  // Not handled: the next handler, in the end the system's, ends the
  // process as it would have without this one.
  return FALSE;
}

}  // namespace

void install_console_restore() {
  // A static local is initialised once even when threads race, so the handler is not added twice;
  // a failed attempt is not repeated.
  static const bool installed = SetConsoleCtrlHandler(restore_and_end, TRUE) != 0;
  (void)installed;
}

void set_restore_look(const std::optional<ConsoleLook>& look) {
  std::lock_guard<std::mutex> hold(registry_lock);
  registered_look = look;
}

void set_restore_input_mode(HANDLE input, DWORD mode) {
  std::lock_guard<std::mutex> hold(registry_lock);
  registered_input = input;
  registered_mode = mode;
}

void set_restore_output_mode(HANDLE output, DWORD mode) {
  std::lock_guard<std::mutex> hold(registry_lock);
  registered_output = output;
  registered_output_mode = mode;
}

void set_restore_text_colours(HANDLE output, WORD attributes) {
  std::lock_guard<std::mutex> hold(registry_lock);
  registered_text = output;
  registered_text_colours = attributes;
}

void set_key_wait_event(HANDLE woken) {
  std::lock_guard<std::mutex> hold(registry_lock);
  registered_key_wait = woken;
}

void set_restore_output_bytes(std::string_view bytes) {
  std::lock_guard<std::mutex> hold(registry_lock);
  // Copied, so the caller's bytes need not outlive the call.
  registered_bytes.assign(bytes.substr(0, std::min<std::size_t>(bytes.size(), 256)));
}

void restore_look(const ConsoleLook& look) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  // Read afresh, so that only the colours go back to their old values and the buffer's present
  // size and cursor position stay.
  if (look.has_colours && GetConsoleScreenBufferInfoEx(look.output, &info)) {
    std::copy(std::begin(look.colours), std::end(look.colours), std::begin(info.ColorTable));
    // The window comes back with its right and bottom edges included, but
    // is taken with them excluded: without this it shrinks on every call.
    ++info.srWindow.Right;
    ++info.srWindow.Bottom;
    SetConsoleScreenBufferInfoEx(look.output, &info);
  }
  CONSOLE_CURSOR_INFO cursor = look.cursor;
  if (!cursor.bVisible) cursor.dwSize = 25;  // an underline
  cursor.bVisible = TRUE;
  SetConsoleCursorInfo(look.output, &cursor);
}

}  // namespace gagwire
