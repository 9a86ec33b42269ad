#include "platform/console.h"

#include "platform/windows/console_restore.h"
#include "platform/windows/win32.h"

namespace gagwire {
namespace {

bool is_console(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Puts the saved input mode back when the wait ends, however it ends.
class InputModeRestorer final {
 public:
  InputModeRestorer(HANDLE input, DWORD saved) : input_(input), saved_(saved) {
    // Ctrl-Break or closing the console during the wait puts it back too.
    install_console_restore();
    set_restore_input_mode(input_, saved_);
  }
  ~InputModeRestorer() {
    SetConsoleMode(input_, saved_);
    set_restore_input_mode(nullptr, 0);
  }
  InputModeRestorer(const InputModeRestorer&) = delete;
  InputModeRestorer& operator=(const InputModeRestorer&) = delete;

 private:
  HANDLE input_;
  DWORD saved_;
};

// A key press that counts as "any key": shift, control, alt and the lock
// keys alone are not one, as on a PC keyboard.
bool is_key_press(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
  switch (record.Event.KeyEvent.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return false;
    default:
      return true;
  }
}

// Takes every event waiting in the input buffer. FlushConsoleInputBuffer
// alone does not do it on every console.
void discard_waiting_events(HANDLE input) {
  FlushConsoleInputBuffer(input);
  INPUT_RECORD records[64];
  DWORD waiting = 0;
  while (GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 0) {
    DWORD taken = 0;
    if (!ReadConsoleInputW(input, records, 64, &taken) || taken == 0) return;
  }
}

}  // namespace

ConsoleFlags detect_console() {
  return ConsoleFlags{is_console(STD_INPUT_HANDLE), is_console(STD_OUTPUT_HANDLE)};
}

void HostKeyboard::wait_for_key() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD saved = 0;
  if (!GetConsoleMode(input, &saved)) return;
  InputModeRestorer restorer(input, saved);

  // Keys one at a time, without echo and line editing, and Ctrl-C as a key
  // like any other rather than the signal to end the process.
  const DWORD raw = saved & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                                ENABLE_ECHO_INPUT | ENABLE_WINDOW_INPUT |
                                                ENABLE_MOUSE_INPUT);
  if (!SetConsoleMode(input, raw)) return;

  // A short pause lets a key still bouncing from before the prompt arrive,
  // so that it is discarded with the rest of the typed-ahead keys.
  Sleep(200);
  discard_waiting_events(input);

  INPUT_RECORD record;
  DWORD taken = 0;
  while (ReadConsoleInputW(input, &record, 1, &taken)) {
    if (taken == 1 && is_key_press(record)) return;
  }
}

}  // namespace gagwire
