#ifndef GAGWIRE_TESTS_SUPPORT_TERMINAL_EMULATOR_H_
#define GAGWIRE_TESTS_SUPPORT_TERMINAL_EMULATOR_H_

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "screen/screen.h"
#include "screen/vga_palette.h"

namespace gagwire::testing {

// A terminal that keeps every write and reports the size it is given.
class RecordingTerminal final : public Terminal {
 public:
  explicit RecordingTerminal(TerminalSize size = {Screen::kRows, Screen::kColumns}) : size_(size) {}
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  TerminalSize size() const override { return size_; }
  void set_restore_bytes(std::string_view bytes) override { restore_bytes = bytes; }

  std::string all() const {
    std::string joined;
    for (const std::string& bytes : writes) joined += bytes;
    return joined;
  }
  // Everything written since the previous call.
  std::string take() {
    std::string joined;
    for (std::size_t i = taken_; i < writes.size(); ++i) joined += writes[i];
    taken_ = writes.size();
    return joined;
  }

  std::vector<std::string> writes;
  // What a signal ending the process would write now.
  std::string restore_bytes;

 private:
  TerminalSize size_;
  std::size_t taken_ = 0;
};

// A libvterm terminal of a chosen size, with what it was told about the
// cursor, the window title and the bell.
class Emulator final {
 public:
  Emulator(int rows, int columns);
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // The glyph in a cell (1-based) as UTF-8; an empty cell shows a blank.
  std::string glyph(int row, int column) const;
  // The colours in a cell, or nothing for the terminal's default colour.
  std::optional<Rgb> foreground(int row, int column) const {
    VTermScreenCell cell = at(row, column);
    return colour(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  }
  std::optional<Rgb> background(int row, int column) const {
    VTermScreenCell cell = at(row, column);
    return colour(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  }
  bool blink(int row, int column) const { return at(row, column).attrs.blink; }

  // The cursor, 1-based.
  int cursor_row() const { return cursor().row + 1; }
  int cursor_column() const { return cursor().col + 1; }

  bool cursor_visible = true;
  int bells = 0;
  std::string title;

 private:
  VTermScreenCell at(int row, int column) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  std::optional<Rgb> colour(VTermColor colour, bool is_default) const {
    if (is_default) return std::nullopt;
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return Rgb{colour.rgb.red, colour.rgb.green, colour.rgb.blue};
  }
  VTermPos cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

  static int set_property(VTermProp property, VTermValue* value, void* user) {
    auto* self = static_cast<Emulator*>(user);
    if (property == VTERM_PROP_CURSORVISIBLE) self->cursor_visible = value->boolean;
    if (property == VTERM_PROP_TITLE && value->string) self->title += value->string;
    return 1;
  }
  static int ring(void* user) {
    ++static_cast<Emulator*>(user)->bells;
    return 1;
  }
  static constexpr VTermScreenCallbacks kCallbacks = {
      nullptr,         nullptr, nullptr, &Emulator::set_property,
      &Emulator::ring, nullptr, nullptr, nullptr};

  int rows_;
  int columns_;
  VTerm* vt_;
  VTermScreen* screen_;
};

// Whether the emulator shows every cell of the screen that fits it, and the
// screen's cursor (column 81 as 80, clipped to a smaller terminal). A
// blank's foreground and blink cannot be seen, so they are not compared.
::testing::AssertionResult shows(const Emulator& emulator, const Screen& screen);

// What a shell left on the terminal before the run: text in colour on
// every row, the cursor somewhere in the middle.
void fill_with_old_output(Emulator& emulator);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_TERMINAL_EMULATOR_H_
