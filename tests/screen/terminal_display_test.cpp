// The terminal renderer checked through a real terminal emulator
// (libvterm): whatever the renderer writes must make the emulator show the
// screen's glyphs, colours and cursor, and write no more than changed.

#include "screen/terminal_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_end.h"
#include "app/run_sequence.h"
#include "screen/screen.h"
#include "screen/vga_palette.h"
#include "tests/support/capturing_output.h"
#include "tests/support/fake_host.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"
#include "tests/support/terminal_emulator.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

using testing::Emulator;
using testing::fill_with_old_output;
using testing::RecordingTerminal;
using testing::shows;

constexpr Site kTestSite{Module::kGagwire, 0x0001};

TEST(TerminalDisplayTest, RunScreensShowCellForCell) {
  const struct {
    const char* name;
    std::string_view command_line;
  } cases[] = {{"normal run", ""}, {"no-board run", "/NOBBS"}, {"reset run", "/R"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    RecordingTerminal terminal;
    Emulator emulator(Screen::kRows, Screen::kColumns);
    fill_with_old_output(emulator);
    TerminalDisplay display(screen, terminal);

    display.start();
    emulator.feed(terminal.take());
    EXPECT_FALSE(emulator.cursor_visible);
    testing::run_on_memory_board(screen, std::string(c.command_line));
    display.flush();
    emulator.feed(terminal.take());
    EXPECT_TRUE(shows(emulator, screen));
    EXPECT_FALSE(emulator.cursor_visible);

    // Nothing changed since the flush: the end only gives the terminal back.
    display.finish();
    EXPECT_EQ(terminal.writes.back(), "\x1b[?7h\x1b[?25h");
    emulator.feed(terminal.take());
    EXPECT_TRUE(shows(emulator, screen));
    EXPECT_TRUE(emulator.cursor_visible);
  }
}

TEST(TerminalDisplayTest, EveryFlushIsOneWrite) {
  Screen screen;
  RecordingTerminal terminal;
  TerminalDisplay display(screen, terminal);
  display.start();
  testing::run_on_memory_board(screen, "");
  const std::size_t before = terminal.writes.size();
  display.flush();
  EXPECT_EQ(terminal.writes.size(), before + 1);
  screen.locate(2, 2, kTestSite);
  screen.print_inline("two cells");
  display.finish();
  EXPECT_EQ(terminal.writes.size(), before + 2);
}

// `bytes` without the sequences the renderer sends for the screen: mode
// changes at the start, cursor moves, colours and the clear.
std::string without_own_sequences(const std::string& bytes) {
  std::string rest;
  for (std::size_t i = 0; i < bytes.size();) {
    bool mode = false;
    for (std::string_view sequence : {"\x1b[?25l", "\x1b[?7l"}) {
      if (bytes.compare(i, sequence.size(), sequence) == 0) {
        i += sequence.size();
        mode = true;
      }
    }
    if (mode) continue;
    if (bytes.compare(i, 2, "\x1b[") == 0) {
      std::size_t end = i + 2;
      while (end < bytes.size() &&
             (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) {
        ++end;
      }
      if (end < bytes.size() && std::string_view("HGCJm").find(bytes[end]) != std::string::npos) {
        i = end + 1;
        continue;
      }
    }
    rest += bytes[i++];
  }
  return rest;
}

TEST(TerminalDisplayTest, EscapeSequencesInAJokeLineShowAsGlyphs) {
  // CSI, OSC (a window title), DCS, a full reset, 8-bit controls, a bell
  // and a lone ESC: each must show as its glyph and do nothing else.
  const std::string joke =
      "\x1b[2J\x1b[31mred\x1b[0m \x1b]0;owned\x07 \x1b]2;gone\x1b\\ \x1bP1$qm\x1b\\ \x1b"
      "c \x9b"
      "1;1H \x9d"
      "0;x\x9c \x1b[?25h\x1b[?1049h\x1b";
  Screen screen;
  RecordingTerminal terminal;
  Emulator emulator(Screen::kRows, Screen::kColumns);
  TerminalDisplay display(screen, terminal);
  display.start();
  screen.clear();
  screen.set_color(14, 4, kTestSite);
  screen.locate(5, 3, kTestSite);
  screen.print_line(joke);
  display.flush();
  const std::string written = terminal.take();
  emulator.feed(written);

  EXPECT_TRUE(shows(emulator, screen));
  EXPECT_FALSE(emulator.cursor_visible);
  EXPECT_EQ(emulator.title, "");
  EXPECT_EQ(screen.cell(5, 3).code, 0x1B);
  EXPECT_EQ(emulator.glyph(5, 3), "←");
  // With the renderer's own cursor, colour and clear sequences taken out,
  // no escape byte is left.
  const std::string rest = without_own_sequences(written);
  EXPECT_EQ(rest.find('\x1b'), std::string::npos) << rest;
}

// A screen cleared and shown once, its cursor behind "old text" on row 10.
struct ShownScreen {
  ShownScreen() : emulator(Screen::kRows, Screen::kColumns), display(screen, terminal) {
    display.start();
    screen.clear();
    screen.locate(10, 1, kTestSite);
    screen.print_inline("old text");
    display.flush();
    emulator.feed(terminal.take());
  }

  // The writes of one more flush, each also fed to the emulator.
  std::vector<std::string> flush() {
    const std::size_t before = terminal.writes.size();
    display.flush();
    emulator.feed(terminal.take());
    return {terminal.writes.begin() + static_cast<std::ptrdiff_t>(before), terminal.writes.end()};
  }

  Screen screen;
  RecordingTerminal terminal;
  Emulator emulator;
  TerminalDisplay display;
};

TEST(TerminalDisplayTest, FlushSendsOnlyWhatChanged) {
  const std::string kGrey = "\x1b[38;2;170;170;170;48;2;0;0;0m";
  const std::string kReset = "\x1b[0m";
  const struct {
    const char* name;
    void (*change)(Screen&);
    std::string expected;  // the one write of the flush; none when empty
  } cases[] = {
      {"nothing", [](Screen&) {}, ""},
      {"cursor only", [](Screen& s) { s.locate(5, 7, kTestSite); }, "\x1b[5;7H"},
      {"one cell, cursor behind it",
       [](Screen& s) {
         s.locate(12, 40, kTestSite);
         s.print_inline("Z");
       },
       "\x1b[12;40H" + kGrey + "Z" + kReset},
      {"same text again",
       [](Screen& s) {
         s.locate(10, 1, kTestSite);
         s.print_inline("old");
       },
       "\x1b[10;4H"},
      {"two changes on a row",
       [](Screen& s) {
         s.locate(10, 1, kTestSite);
         s.print_inline("olD teXt");
       },
       "\x1b[10;3H" + kGrey + "D\x1b[3CX\x1b[C" + kReset},
      {"colour changes send only the part that changes",
       [](Screen& s) {
         s.locate(2, 1, kTestSite);
         s.print_inline("a");
         s.set_color(14, 0, kTestSite);
         s.print_inline("b");
         s.set_color(30, 0, kTestSite);
         s.print_inline("c");
         s.set_color(14, 3, kTestSite);
         s.print_inline("d");
       },
       "\x1b[2H" + kGrey + "a\x1b[38;2;255;255;85mb\x1b[5mc\x1b[48;2;0;170;170;25md" + kReset},
      {"next row",
       [](Screen& s) {
         s.locate(3, 80, kTestSite);
         s.print_inline("<");
         s.locate(4, 1, kTestSite);
         s.print_inline(">");
       },
       "\x1b[3;80H" + kGrey + "<\x1b[4H>" + kReset},
      {"column 81 shows as 80",
       [](Screen& s) {
         s.locate(6, 79, kTestSite);
         s.print_inline("ab");
       },
       "\x1b[6;79H" + kGrey + "ab\x1b[6;80H" + kReset},
      {"back to column 1",
       [](Screen& s) {
         s.locate(10, 9, kTestSite);
         s.print_line("!");
         s.locate(10, 1, kTestSite);
       },
       "\x1b[10;9H" + kGrey + "!\r" + kReset},
      {"bell", [](Screen& s) { s.print_inline("\a\a"); }, "\a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownScreen shown;
    c.change(shown.screen);
    const std::vector<std::string> writes = shown.flush();
    if (c.expected.empty()) {
      EXPECT_TRUE(writes.empty());
    } else {
      ASSERT_EQ(writes.size(), 1u);
      EXPECT_EQ(writes[0], c.expected);
    }
    EXPECT_TRUE(shows(shown.emulator, shown.screen));
    // A second flush has nothing left to send.
    EXPECT_TRUE(shown.flush().empty());
  }
}

TEST(TerminalDisplayTest, ClearErasesInTheTerminalsColoursAndRedrawsEveryCell) {
  // Whether an erase takes the current background differs between
  // terminals, so the erase comes before any colour is set and the cells
  // are drawn in their colours after it.
  ShownScreen shown;
  shown.screen.set_color(14, 1, kTestSite);
  shown.screen.clear();
  shown.screen.print_inline("top");
  const std::vector<std::string> writes = shown.flush();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_TRUE(writes[0].starts_with("\x1b[2J\x1b[H\x1b[38;2;")) << writes[0].substr(0, 20);
  EXPECT_TRUE(shows(shown.emulator, shown.screen));
  EXPECT_EQ(shown.emulator.background(25, 80), kVgaPalette[1]);
}

TEST(TerminalDisplayTest, BellSoundsOncePerFlush) {
  ShownScreen shown;
  shown.screen.print_inline("ring\a\a");
  const std::vector<std::string> writes = shown.flush();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(std::count(writes[0].begin(), writes[0].end(), '\a'), 1);
  EXPECT_EQ(shown.emulator.bells, 1);
  shown.screen.print_inline("\a");
  shown.flush();
  EXPECT_EQ(shown.emulator.bells, 2);
  EXPECT_TRUE(shows(shown.emulator, shown.screen));
}

TEST(TerminalDisplayTest, EveryAttributeShowsItsColoursAndBlink) {
  Screen screen;
  RecordingTerminal terminal;
  Emulator emulator(Screen::kRows, Screen::kColumns);
  TerminalDisplay display(screen, terminal);
  display.start();
  screen.clear();
  // The 256 attributes up and then down again, so that each part of the
  // colours is also switched back; each on a drawable code, 64 to a row.
  for (int i = 0; i < 512; ++i) {
    const int attribute = i < 256 ? i : 511 - i;
    const int foreground = (attribute & 0x0F) + ((attribute & 0x80) ? 16 : 0);
    screen.set_color(foreground, (attribute >> 4) & 0x07, kTestSite);
    screen.locate(2 + i / 64, 1 + i % 64, kTestSite);
    screen.print_inline(std::string(1, static_cast<char>(0x80 + i % 128)));
  }
  display.flush();
  emulator.feed(terminal.take());
  EXPECT_TRUE(shows(emulator, screen));
}

TEST(TerminalDisplayTest, LargerTerminalShowsTheScreenTopLeftAndClearsTheRest) {
  const TerminalSize sizes[] = {{30, 100}, {30, 80}, {25, 81}};
  for (const TerminalSize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
    Screen screen;
    RecordingTerminal terminal(size);
    Emulator emulator(size.rows, size.columns);
    fill_with_old_output(emulator);
    TerminalDisplay display(screen, terminal);
    display.start();
    testing::run_on_memory_board(screen, "");
    // Column 81 shows as 80 even where the terminal has a column 81.
    screen.locate(25, 79, kTestSite);
    screen.print_inline("ab");
    display.finish();
    emulator.feed(terminal.all());

    EXPECT_TRUE(shows(emulator, screen));
    // Outside the screen, the old output is gone and the terminal's own
    // colours are back.
    for (int row = 1; row <= size.rows; ++row) {
      for (int column = 1; column <= size.columns; ++column) {
        if (row <= Screen::kRows && column <= Screen::kColumns) continue;
        ASSERT_EQ(emulator.glyph(row, column), " ") << row << "," << column;
        ASSERT_EQ(emulator.background(row, column), std::nullopt) << row << "," << column;
      }
    }
  }
}

TEST(TerminalDisplayTest, SmallerTerminalShowsWhatFitsWithoutWrapping) {
  const TerminalSize sizes[] = {{20, 60}, {25, 79}, {24, 80}, {1, 1}};
  for (const TerminalSize& size : sizes) {
    SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
    Screen screen;
    RecordingTerminal terminal(size);
    Emulator emulator(size.rows, size.columns);
    TerminalDisplay display(screen, terminal);
    display.start();
    testing::run_on_memory_board(screen, "");
    // The cursor past the last column of the last row must not scroll.
    screen.locate(25, 80, kTestSite);
    screen.print_inline("!");
    display.finish();
    emulator.feed(terminal.all());
    EXPECT_TRUE(shows(emulator, screen));
    EXPECT_TRUE(emulator.cursor_visible);
  }
}

// Standard output on the same terminal as the display, as on a console.
class SharedOutput final : public StandardOutput {
 public:
  explicit SharedOutput(RecordingTerminal& terminal) : terminal_(terminal) {}
  void write(std::string_view bytes) override { terminal_.write(bytes); }
  void flush() override {}

 private:
  RecordingTerminal& terminal_;
};

TEST(TerminalDisplayTest, FailureReportAndPromptAppearAtTheScreensCursor) {
  Screen screen;
  RecordingTerminal terminal;
  Emulator emulator(Screen::kRows, Screen::kColumns);
  TerminalDisplay display(screen, terminal);
  SharedOutput output(terminal);
  testing::CapturingOutput errors;
  testing::HostLog log;
  testing::LoggingKeyboard keyboard(log);
  testing::MemoryFileSystem file_system;  // a counter but no joke list
  file_system.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
  RunHost host{file_system, output, errors, keyboard, display, true};
  TextFile files(file_system);

  run_to_end([&] { return run_passes("", screen, files); }, files, host);
  emulator.feed(terminal.all());

  // The banner line left the cursor on row 3: the report follows it there,
  // in the terminal's own colours, and the end leaves the cursor where the
  // prompt's last line end put it.
  const std::string report_start = "File not found in module GAGWIRE  at address ";
  std::string row4;
  for (int column = 1; column <= static_cast<int>(report_start.size()); ++column) {
    row4 += emulator.glyph(4, column);
  }
  EXPECT_EQ(row4, report_start);
  EXPECT_EQ(emulator.foreground(4, 1), std::nullopt);
  EXPECT_EQ(emulator.background(4, 1), std::nullopt);
  std::string row6;
  for (int column = 1; column <= 31; ++column) row6 += emulator.glyph(6, column);
  EXPECT_EQ(row6, "Hit any key to return to system");
  EXPECT_EQ(emulator.cursor_row(), 7);
  EXPECT_EQ(emulator.cursor_column(), 1);
  EXPECT_TRUE(emulator.cursor_visible);
  // What the screen drew before the failure is still there.
  EXPECT_EQ(emulator.glyph(2, 22), "G");
}

TEST(TerminalDisplayTest, EndWithoutFinishStillGivesTheTerminalBack) {
  Screen screen;
  RecordingTerminal terminal;
  Emulator emulator(Screen::kRows, Screen::kColumns);
  {
    TerminalDisplay display(screen, terminal);
    display.start();
    screen.clear();
    screen.set_color(14, 1, kTestSite);
    screen.print_inline("cut short");
    display.flush();
  }
  emulator.feed(terminal.all());
  EXPECT_TRUE(emulator.cursor_visible);
  // Text written afterwards is in the terminal's own colours and wraps.
  emulator.feed("\r\n" + std::string(81, 'w'));
  EXPECT_EQ(emulator.glyph(3, 1), "w");
  EXPECT_EQ(emulator.foreground(3, 1), std::nullopt);
}

TEST(TerminalDisplayTest, FactoryMakesATerminalDisplay) {
  Screen screen;
  RecordingTerminal terminal;
  std::unique_ptr<Display> display = make_terminal_display(screen, terminal);
  display->start();
  display->finish();
  EXPECT_EQ(terminal.all(), "\x1b[?25l\x1b[?7l\x1b[H\x1b[?7h\x1b[?25h");
}

}  // namespace
}  // namespace gagwire
