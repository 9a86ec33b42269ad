// Runs a program on the console this probe is attached to (a pseudo console
// that console_test.cpp makes), plays the user at its keyboard, and writes
// what the console showed afterwards into a result file for the test to
// read: the exit code, the cursor, the input mode before and after, and
// every cell of the 80x25 screen.
//
// Usage: console_probe RESULT-FILE ACTIONS PROGRAM [ARGUMENT...]
// ACTIONS is a string of steps, in order:
//   l  hold the run lock before the program starts, as another run would
//   t  type a key before the program starts (typed ahead)
//   h  wait until the program has taken the console over (cursor hidden)
//   p  wait until the program shows its end prompt and waits for a key
//   w  note whether the program is still running a moment later
//   s  press shift alone
//   k  press a key (x)
//   c  press Ctrl-C
// after which the probe waits for the program to end. A key that ends the
// actions is pressed again every half second until the program ends, since
// one pressed during the program's short pause before it discards the
// typed-ahead keys is rightly discarded.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/win32.h"

namespace {

HANDLE open_console(const wchar_t* name) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherited, OPEN_EXISTING, 0, nullptr);
}

void press(HANDLE input, WORD key, wchar_t character, DWORD modifiers) {
  INPUT_RECORD records[2]{};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
    event.bKeyDown = i == 0;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = key;
    event.uChar.UnicodeChar = character;
    event.dwControlKeyState = modifiers;
  }
  DWORD written = 0;
  WriteConsoleInputW(input, records, 2, &written);
}

std::wstring screen_text(HANDLE output) {
  std::wstring text(80 * 25, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(output, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0},
                              &read);
  return text;
}

// Waits up to 30 seconds for `ready`; false if it never holds.
template <typename Ready>
bool wait_for(Ready ready) {
  for (int tries = 0; tries < 1500; ++tries) {
    if (ready()) return true;
    Sleep(20);
  }
  return false;
}

std::string utf8(wchar_t character) {
  char bytes[8];
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, &character, 1, bytes, sizeof bytes, nullptr, nullptr);
  return std::string(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
}

BOOL WINAPI stay(DWORD) { return TRUE; }

std::wstring quoted(const wchar_t* argument) { return std::wstring(L"\"") + argument + L"\""; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: console_probe RESULT ACTIONS PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const std::wstring actions = argv[2];
  HANDLE input = open_console(L"CONIN$");
  HANDLE output = open_console(L"CONOUT$");
  DWORD mode_before = 0;
  GetConsoleMode(input, &mode_before);
  CONSOLE_CURSOR_INFO cursor_before{};
  GetConsoleCursorInfo(output, &cursor_before);

  // Ctrl-C reaches every process of the console, this one too.
  SetConsoleCtrlHandler(stay, TRUE);
  HANDLE lock = INVALID_HANDLE_VALUE;
  std::size_t step = 0;
  for (; step < actions.size() && (actions[step] == L't' || actions[step] == L'l'); ++step) {
    if (actions[step] == L't') press(input, 'A', L'a', 0);
    if (actions[step] == L'l') {
      lock = CreateFileW(L"GAGWIRE.LCK", GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, 0, nullptr);
      OVERLAPPED from_start{};
      LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &from_start);
    }
  }

  std::wstring command_line = quoted(argv[3]);
  for (int i = 4; i < argc; ++i) command_line += L" " + quoted(argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
    return 2;
  }

  bool still_waiting = true;
  bool saw_prompt = true;
  for (; step < actions.size(); ++step) {
    const bool last = step + 1 == actions.size();
    switch (actions[step]) {
      case L'h':
        saw_prompt = saw_prompt && wait_for([&] {
                       CONSOLE_CURSOR_INFO cursor{};
                       return GetConsoleCursorInfo(output, &cursor) && !cursor.bVisible;
                     });
        break;
      case L'p':
        // The prompt is on the screen and the keyboard is in the wait's own
        // mode, so the typed-ahead keys are being discarded now.
        saw_prompt = wait_for([&] {
          DWORD mode = 0;
          return screen_text(output).find(L"Hit any key to return to system") !=
                     std::wstring::npos &&
                 GetConsoleMode(input, &mode) && (mode & ENABLE_PROCESSED_INPUT) == 0;
        });
        break;
      case L'w':
        // Well past the short pause before the discard.
        Sleep(800);
        still_waiting = still_waiting && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
        break;
      case L's':
        press(input, VK_SHIFT, 0, SHIFT_PRESSED);
        break;
      case L'k':
      case L'c':
        for (int tries = 0; tries < (last ? 60 : 1); ++tries) {
          if (actions[step] == L'k') press(input, 'X', L'x', 0);
          if (actions[step] == L'c') press(input, 'C', 0x03, LEFT_CTRL_PRESSED);
          if (WaitForSingleObject(process.hProcess, 500) == WAIT_OBJECT_0) break;
        }
        break;
    }
  }
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  const bool ended = WaitForSingleObject(process.hProcess, 30'000) == WAIT_OBJECT_0;
  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  if (!ended) TerminateProcess(process.hProcess, 0xDEAD);

  DWORD mode_after = 0;
  GetConsoleMode(input, &mode_after);
  CONSOLE_CURSOR_INFO cursor_after{};
  GetConsoleCursorInfo(output, &cursor_after);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  std::vector<CHAR_INFO> cells(80 * 25);
  SMALL_RECT region{0, 0, 79, 24};
  ReadConsoleOutputW(output, cells.data(), COORD{80, 25}, COORD{0, 0}, &region);

  FILE* result = _wfopen(argv[1], L"wb");
  if (!result) return 2;
  std::fprintf(result, "ended %d\nexit %lu\nprompt %d\nwaiting %d\n", ended ? 1 : 0, exit_code,
               saw_prompt ? 1 : 0, still_waiting ? 1 : 0);
  std::fprintf(result, "cursor %d %d %d %lu %lu\n", info.dwCursorPosition.Y + 1,
               info.dwCursorPosition.X + 1, cursor_after.bVisible ? 1 : 0, cursor_after.dwSize,
               cursor_before.dwSize);
  std::fprintf(result, "modes %lu %lu\n", mode_before, mode_after);
  for (int row = 0; row < 25; ++row) {
    std::string glyphs;
    for (int column = 0; column < 80; ++column)
      glyphs += utf8(cells[row * 80 + column].Char.UnicodeChar);
    std::fprintf(result, "%s\n", glyphs.c_str());
  }
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column)
      std::fprintf(result, "%02X", cells[row * 80 + column].Attributes & 0xFF);
    std::fprintf(result, "\n");
  }
  std::fclose(result);
  return 0;
}
