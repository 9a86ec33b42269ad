// Counts the bytes the terminal renderer writes for a normal run and sets
// them against a lower bound for the same screen: the glyph bytes of every
// cell that differs from a cleared terminal, one colour sequence per change
// of colour, one cursor move per gap, and the fixed bytes of taking over
// and giving back the terminal. The bound uses the renderer's own colour
// encoding (24-bit SGR), so the ratio measures what is sent, not how a
// colour is spelt.
//
// Usage: gagwire_renderer_bytes SAMPLE_LIST [TERMINAL_BYTES_OUT]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/run_sequence.h"
#include "platform/terminal.h"
#include "screen/cp437.h"
#include "screen/screen.h"
#include "screen/terminal_display.h"
#include "screen/vga_palette.h"
#include "tests/support/memory_file_system.h"
#include "textio/text_file.h"

namespace {

using gagwire::Cell;
using gagwire::Screen;

constexpr gagwire::Site kSite{gagwire::Module::kGagwire, 0};
constexpr std::size_t kTakeOverAndGiveBack = 24;  // cursor and autowrap modes, both ways
constexpr std::size_t kClearScreen = 4;           // ESC [ 2 J
constexpr std::size_t kResetColours = 4;          // ESC [ 0 m

class CountingTerminal final : public gagwire::Terminal {
 public:
  void write(std::string_view bytes) override { written += bytes; }
  gagwire::TerminalSize size() const override { return {Screen::kRows, Screen::kColumns}; }
  void set_restore_bytes(std::string_view) override {}
  std::string written;
};

std::size_t digits(int value) { return value >= 100 ? 3 : value >= 10 ? 2 : 1; }

// A colour as -1 (the terminal's default) or a palette number.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool blink = false;
};

std::size_t rgb_part(int colour) {
  const gagwire::Rgb& rgb = gagwire::kVgaPalette[colour];
  return 4 + 3 + digits(rgb.red) + digits(rgb.green) + digits(rgb.blue);  // "38;2" + ";r;g;b"
}

// The bytes of one SGR sequence that sets only what differs; 0 for none.
std::size_t colour_change(const Pen& from, const Pen& to) {
  std::size_t parameters = 0;
  int parts = 0;
  if (from.foreground != to.foreground) parameters += rgb_part(to.foreground), ++parts;
  if (from.background != to.background) parameters += rgb_part(to.background), ++parts;
  if (from.blink != to.blink) parameters += to.blink ? 1 : 2, ++parts;
  return parts == 0 ? 0 : 3 + parameters + (parts - 1);  // ESC [ ... m, ';' between parts
}

struct Position {
  int row = 0;  // 0: not known
  int column = 0;
};

// The shortest single move from `at` to `to`: CR, CR LF, CUF, CUB, CHA or CUP.
std::size_t cursor_move(const Position& at, const Position& to) {
  std::size_t best = 2 + (to.row == 1 && to.column == 1 ? 0 : digits(to.row)) +
                     (to.column == 1 ? 0 : 1 + digits(to.column)) + 1;  // CUP
  if (at.row == 0) return best;
  if (at.row == to.row) {
    if (to.column == 1) return 1;
    const int distance = std::abs(to.column - at.column);
    best = std::min(best, 3 + (distance > 1 ? digits(distance) : 0));  // CUF / CUB
    best = std::min(best, 3 + digits(to.column));                      // CHA
  } else if (to.row == at.row + 1 && to.column == 1) {
    best = 2;
  }
  return best;
}

struct Bound {
  std::size_t total = 0;
  std::size_t glyphs = 0;
  std::size_t colours = 0;
  int colour_changes = 0;
  std::size_t moves = 0;
  int gaps = 0;
};

// The bound for a terminal cleared in `blank`'s colours.
Bound bound_for(const Screen& screen, const Cell& blank) {
  Bound bound;
  const Pen clear_pen{blank.attribute & 0x0F, (blank.attribute >> 4) & 0x07,
                      (blank.attribute & 0x80) != 0};
  Pen pen{};
  std::size_t fixed = kTakeOverAndGiveBack + kClearScreen + colour_change(pen, clear_pen);
  pen = clear_pen;
  Position at;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      if (cell == blank) continue;
      if (at.row != row || at.column != column) {
        bound.moves += cursor_move(at, {row, column});
        ++bound.gaps;
      }
      const Pen wanted{cell.attribute & 0x0F, (cell.attribute >> 4) & 0x07,
                       (cell.attribute & 0x80) != 0};
      if (const std::size_t change = colour_change(pen, wanted)) {
        bound.colours += change;
        ++bound.colour_changes;
        pen = wanted;
      }
      bound.glyphs += gagwire::cp437_utf8(cell.code).size();
      at = {row, std::min(column + 1, Screen::kColumns)};
    }
  }
  fixed += cursor_move(at, {screen.cursor_row(), std::min(screen.cursor_column(), 80)});
  fixed += kResetColours;
  bound.total = fixed + bound.glyphs + bound.colours + bound.moves;
  return bound;
}

std::string read_file(const char* path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, count);
    std::fclose(file);
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SAMPLE_LIST [TERMINAL_BYTES_OUT]\n", argv[0]);
    return 2;
  }
  gagwire::testing::MemoryFileSystem file_system;
  file_system.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
  file_system.files["GAGWIRE.DAT"].bytes = read_file(argv[1]);

  Screen screen;
  CountingTerminal terminal;
  std::unique_ptr<gagwire::Display> display = gagwire::make_terminal_display(screen, terminal);
  gagwire::TextFile files(file_system);
  display->start();
  try {
    gagwire::run_passes("", screen, files);
    files.close_all(kSite);
  } catch (const gagwire::RunError& error) {
    std::fprintf(stderr, "the normal run failed with %u\n", static_cast<unsigned>(error.number));
    return 1;
  }
  display->finish();

  // The bound may clear in whichever colour suits it best.
  Bound best;
  for (int attribute = 0; attribute < 256; ++attribute) {
    const Bound bound = bound_for(screen, Cell{' ', static_cast<std::uint8_t>(attribute)});
    if (attribute == 0 || bound.total < best.total) best = bound;
  }

  if (argc > 2) {
    if (std::FILE* out = std::fopen(argv[2], "wb")) {
      std::fwrite(terminal.written.data(), 1, terminal.written.size(), out);
      std::fclose(out);
    }
  }
  std::printf("renderer bytes (normal run): %zu\n", terminal.written.size());
  std::printf(
      "lower bound: %zu (glyphs %zu; %d colour changes, %zu bytes; %d gaps, %zu bytes; "
      "fixed %zu)\n",
      best.total, best.glyphs, best.colour_changes, best.colours, best.gaps, best.moves,
      best.total - best.glyphs - best.colours - best.moves);
  std::printf("renderer / lower bound: %.3f (target at most 1.25)\n",
              static_cast<double>(terminal.written.size()) / static_cast<double>(best.total));
  return 0;
}
