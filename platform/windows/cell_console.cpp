/*
 * Draws coloured character cells on a Windows console, or writes them as one line of text.
 * open_cell_console() yields an object only when standard output is a console; its window and
 * attributes are taken then and not read again. take_over() saves the colours and cursor,
 * registers them with the control handler and then changes them, and give_back() or the destructor
 * undoes it. write_console_line() needs no such object and falls back to UTF-8 text when the
 * output is not a console.
 */
#include "platform/cell_console.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/standard_streams.h"
#include "platform/windows/console_restore.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32.h"

namespace gagwire {
namespace {

// COLORREF holds red in its low byte, so the bytes are reordered: 0xAA5500 becomes 0x0055AA.
COLORREF colour_ref(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The PC attribute layout is the console's: foreground in bits 0-3 (blue,
// green, red, intensity), background in bits 4-6.
WORD attributes(const ConsoleCell& cell) {
  // Three background bits are kept, so background 9 counts as 1: with foreground 14 it gives 0x1E.
  return static_cast<WORD>((cell.foreground & 0x0F) | (cell.background & 0x07) << 4);
}

// The console of standard output, drawn at the window it had when opened.
class WindowsCellConsole final : public CellConsole {
 public:
  WindowsCellConsole(HANDLE output, const CONSOLE_SCREEN_BUFFER_INFO& info)
      : output_(output), window_(info.srWindow), attributes_(info.wAttributes) {}
  ~WindowsCellConsole() override {
    if (taken_) give_back();
  }
  WindowsCellConsole(const WindowsCellConsole&) = delete;
  WindowsCellConsole& operator=(const WindowsCellConsole&) = delete;

  TerminalSize size() const override {
    // The window's edges are inclusive: Top 0 and Bottom 24 make 25 rows.
    return TerminalSize{window_.Bottom - window_.Top + 1, window_.Right - window_.Left + 1};
  }

  void take_over(const ColourTable& colours) override {
    ConsoleLook look{};
    look.output = output_;
    CONSOLE_SCREEN_BUFFER_INFOEX info{};
    info.cbSize = sizeof info;
    look.has_colours = GetConsoleScreenBufferInfoEx(output_, &info) != 0;
    if (look.has_colours)
      std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), look.colours);
    // A cursor that cannot be read is taken to be a visible one, a quarter of the cell high.
    if (!GetConsoleCursorInfo(output_, &look.cursor)) look.cursor = CONSOLE_CURSOR_INFO{25, TRUE};
    // What is about to change is registered first, so that an event in
    // between still finds it.
    install_console_restore();
    look_ = look;
    set_restore_look(look_);
    taken_ = true;

    if (look.has_colours) {
      // The rest of info goes back as it was read. The table holds 16 entries, which `colours`
      // must not exceed.
      for (std::size_t i = 0; i < colours.size(); ++i) info.ColorTable[i] = colour_ref(colours[i]);
      ++info.srWindow.Right;  // see restore_look()
      ++info.srWindow.Bottom;
      SetConsoleScreenBufferInfoEx(output_, &info);
    }
    // The call sets size and visibility together, so the copy carries the saved size along.
    CONSOLE_CURSOR_INFO hidden = look.cursor;
    hidden.bVisible = FALSE;
    SetConsoleCursorInfo(output_, &hidden);
  }

  void draw(int row, int column, std::span<const ConsoleCell> cells) override {
    const TerminalSize window = size();
    if (row < 0 || row >= window.rows || column < 0 || column >= window.columns) return;
    // Cells past the right edge are cut: in a window of 80 columns, column 78 leaves room for two.
    const std::size_t fits = std::min<std::size_t>(cells.size(), window.columns - column);
    if (fits == 0) return;
    std::vector<CHAR_INFO> out(fits);
    for (std::size_t i = 0; i < fits; ++i) {
      // Every glyph of code page 437 lies in the Basic Multilingual Plane.
      out[i].Char.UnicodeChar = static_cast<WCHAR>(cells[i].glyph);
      out[i].Attributes = attributes(cells[i]);
    }
    // The console counts from the corner of the screen buffer, the caller from that of the window,
    // which may be scrolled down.
    const SHORT left = static_cast<SHORT>(window_.Left + column);
    const SHORT top = static_cast<SHORT>(window_.Top + row);
    SMALL_RECT region{left, top, static_cast<SHORT>(left + fits - 1), top};
    WriteConsoleOutputW(output_, out.data(), COORD{static_cast<SHORT>(fits), 1}, COORD{0, 0},
                        &region);
  }

  // Blanks the window's rows only, not the whole screen buffer, in the attributes found at
  // opening, and leaves the cursor where it is.
  void clear() override {
    const DWORD width = static_cast<DWORD>(window_.Right - window_.Left + 1);
    for (SHORT row = window_.Top; row <= window_.Bottom; ++row) {
      DWORD done = 0;
      const COORD start{window_.Left, row};
      FillConsoleOutputCharacterW(output_, L' ', width, start, &done);
      FillConsoleOutputAttribute(output_, attributes_, width, start, &done);
    }
  }

  void move_cursor(int row, int column) override {
    SetConsoleCursorPosition(output_, COORD{static_cast<SHORT>(window_.Left + column),
                                            static_cast<SHORT>(window_.Top + row)});
  }

  void ring_bell() override {
    DWORD done = 0;
    WriteConsoleW(output_, L"\a", 1, &done, nullptr);
  }

  void give_back() override {
    if (!taken_) return;
    restore_look(*look_);
    // Unregistered only after the look is back, so that a control event in between still finds it.
    set_restore_look(std::nullopt);
    taken_ = false;
  }

 private:
  HANDLE output_;
  SMALL_RECT window_;
  WORD attributes_;
  std::optional<ConsoleLook> look_;
  bool taken_ = false;
};

}  // namespace

void write_console_line(std::span<const ConsoleCell> cells) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // This fails on a file or pipe, where the glyphs go out without their colours.
  if (!GetConsoleScreenBufferInfo(output, &info)) {
    std::wstring text;
    for (const ConsoleCell& cell : cells) text += static_cast<wchar_t>(cell.glyph);
    write_standard_text(StandardStream::kOutput, utf8_from_wide(text) + "\n");
    return;
  }
  install_console_restore();
  // Registered before the first colour change, so that Ctrl-C midway through the line still puts
  // the old colours back.
  set_restore_text_colours(output, info.wAttributes);
  // One write for each run of cells in the same colours.
  for (std::size_t start = 0; start < cells.size();) {
    std::size_t end = start;
    std::wstring run;
    // The first comparison is of a cell with itself, so a run takes at least one cell and the
    // outer loop always advances.
    while (end < cells.size() && attributes(cells[end]) == attributes(cells[start]))
      run += static_cast<wchar_t>(cells[end++].glyph);
    SetConsoleTextAttribute(output, attributes(cells[start]));
    DWORD done = 0;
    WriteConsoleW(output, run.data(), static_cast<DWORD>(run.size()), &done, nullptr);
    start = end;
  }
  // The line end in the console's own colours, so that no colour spills
  // into the rest of the row.
  SetConsoleTextAttribute(output, info.wAttributes);
  set_restore_text_colours(nullptr, 0);
  DWORD done = 0;
  WriteConsoleW(output, L"\r\n", 2, &done, nullptr);
}

std::unique_ptr<CellConsole> open_cell_console() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // The mode is not used: reading it only tells a console from a file or pipe.
  if (!GetConsoleMode(output, &mode) || !GetConsoleScreenBufferInfo(output, &info)) return nullptr;
  return std::make_unique<WindowsCellConsole>(output, info);
}

}  // namespace gagwire
