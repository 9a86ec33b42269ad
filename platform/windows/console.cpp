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

// Ctrl-C and Ctrl-Break during the wait, as the key it waits for (see
// set_key_wait_event): an event that the control handler sets.
class KeyWaitEvent final {
 public:
  KeyWaitEvent() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    install_console_restore();
    set_key_wait_event(event_);
  }
  ~KeyWaitEvent() {
    set_key_wait_event(nullptr);
    if (event_) CloseHandle(event_);
  }
  KeyWaitEvent(const KeyWaitEvent&) = delete;
  KeyWaitEvent& operator=(const KeyWaitEvent&) = delete;

  // Null when no event could be made: the keys alone then end the wait.
  HANDLE handle() const { return event_; }
  // Forgets a Ctrl-C typed ahead, as the other keys are.
  void discard() {
    if (event_) ResetEvent(event_);
  }

 private:
  HANDLE event_;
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

// Whether the console on `output` acts on control sequences: some take
// the mode and still print them. An empty colour sequence, written where
// the cursor stands, leaves the cursor there only on a console that acts on
// it; what another console printed is blanked again.
bool acts_on_sequences(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  CONSOLE_SCREEN_BUFFER_INFO after{};
  DWORD done = 0;
  if (!GetConsoleScreenBufferInfo(output, &before) ||
      !WriteConsoleW(output, L"\x1b[0m", 4, &done, nullptr) ||
      !GetConsoleScreenBufferInfo(output, &after))
    return false;
  if (after.dwCursorPosition.X == before.dwCursorPosition.X &&
      after.dwCursorPosition.Y == before.dwCursorPosition.Y)
    return true;
  FillConsoleOutputCharacterW(output, L' ', 4, before.dwCursorPosition, &done);
  FillConsoleOutputAttribute(output, before.wAttributes, 4, before.dwCursorPosition, &done);
  SetConsoleCursorPosition(output, before.dwCursorPosition);
  return false;
}

}  // namespace

bool standard_error_is_console() { return is_console(STD_ERROR_HANDLE); }

bool console_may_close_with_run() { return true; }

TerminalSequences::TerminalSequences() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(output, &mode)) return;  // a file or pipe: bytes as they are
  const DWORD wanted = mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  // Registered first, so that Ctrl-C in between still puts the mode back.
  install_console_restore();
  set_restore_output_mode(output, mode);
  if (mode == wanted || SetConsoleMode(output, wanted)) {
    console_ = output;
    saved_mode_ = mode;
    if (acts_on_sequences(output)) return;
    SetConsoleMode(output, mode);
    console_ = nullptr;
  }
  set_restore_output_mode(nullptr, 0);
  acted_on_ = false;  // a console from before Windows 10, or one that only says it can
}

TerminalSequences::~TerminalSequences() {
  if (!console_) return;
  SetConsoleMode(static_cast<HANDLE>(console_), static_cast<DWORD>(saved_mode_));
  set_restore_output_mode(nullptr, 0);
}

ConsoleFlags detect_console() {
  return ConsoleFlags{is_console(STD_INPUT_HANDLE), is_console(STD_OUTPUT_HANDLE)};
}

void HostKeyboard::wait_for_key() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD saved = 0;
  if (!GetConsoleMode(input, &saved)) return;
  InputModeRestorer restorer(input, saved);
  KeyWaitEvent control_key;

  // Keys one at a time, without echo and line editing, and Ctrl-C as a key
  // like any other rather than the signal to end the process.
  const DWORD raw =
      saved & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                  ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT);
  if (!SetConsoleMode(input, raw)) return;

  // A short pause lets a key still bouncing from before the prompt arrive,
  // so that it is discarded with the rest of the typed-ahead keys.
  Sleep(200);
  discard_waiting_events(input);
  control_key.discard();

  HANDLE waits[] = {input, control_key.handle()};
  const DWORD count = control_key.handle() ? 2 : 1;
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(count, waits, FALSE, INFINITE);
    if (woken != WAIT_OBJECT_0) return;  // Ctrl-C or Ctrl-Break, or a failed wait
    INPUT_RECORD record;
    DWORD taken = 0;
    if (!ReadConsoleInputW(input, &record, 1, &taken)) return;
    if (taken == 1 && is_key_press(record)) return;
  }
}

}  // namespace gagwire
