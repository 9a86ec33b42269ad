#ifndef GAGWIRE_SCREEN_SCREEN_H_
#define GAGWIRE_SCREEN_SCREEN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/cell.h"
#include "screen/text_screen.h"
#include "textio/run_error.h"

namespace gagwire {

// The 80x25 text screen the program draws on. Rows 1-24 form the text
// window that printing scrolls; row 25 stays put. Positions are 1-based,
// row first. The cursor column can be 81: past the last column, with the
// move to the next row deferred to the next character or line end.
// Codes 7, 9-13 and 28-31 act as controls, every other code is drawn as its
// glyph.
// The array index of the 1-based row or column `position`.
constexpr std::size_t slot(int position) { return static_cast<std::size_t>(position - 1); }

class Screen final : public TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void clear() override;
  void locate(int row, int column, Site site) override;
  void set_color(int foreground, int background, Site site) override;
  void print_inline(std::string_view text) override;
  void print_line(std::string_view text) override;

  // Row 1-25, column 1-80.
  const Cell& cell(int row, int column) const;
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  std::uint8_t attribute() const { return attribute_; }
  // How many times code 7 has sounded the bell on the cells so far.
  std::uint64_t bells() const { return bells_; }
  // How many times the whole screen has been cleared (clear or code 12);
  // a renderer uses it to clear a terminal larger than the screen.
  std::uint64_t clears() const { return clears_; }

 private:
  void draw(std::uint8_t code);
  void act_on_screen(std::uint8_t code);
  void next_row();
  void scroll_window();

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  std::uint8_t attribute_ = 0x07;
  std::uint64_t bells_ = 0;
  std::uint64_t clears_ = 0;
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_SCREEN_H_
