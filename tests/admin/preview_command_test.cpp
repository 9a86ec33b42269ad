// gagwire-admin preview: display files rendered for a terminal, read back
// cell by cell from an emulated terminal, and the --color choices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/display_file.h"
#include "screen/terminal_text.h"
#include "screen/vga_palette.h"
#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/terminal_emulator.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::Emulator;
using testing::MemoryFileSystem;

// The terminal turns each LF into CR LF on its way, as a tty does.
void show(Emulator& emulator, const std::string& rendered) {
  std::string bytes;
  for (char c : rendered) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  emulator.feed(bytes);
}

struct CellCase {
  int row;
  int column;
  std::string glyph;
  int foreground;  // PC colour, or -1 for the terminal's own
  int background;
  bool blink = false;
};

void expect_cells(const Emulator& emulator, const std::vector<CellCase>& cells) {
  for (const CellCase& c : cells) {
    const std::string where =
        "row " + std::to_string(c.row) + " column " + std::to_string(c.column);
    EXPECT_EQ(emulator.glyph(c.row, c.column), c.glyph) << where;
    if (c.foreground < 0) {
      EXPECT_FALSE(emulator.background(c.row, c.column).has_value()) << where;
      continue;
    }
    EXPECT_EQ(emulator.foreground(c.row, c.column), kVgaPalette[c.foreground]) << where;
    EXPECT_EQ(emulator.background(c.row, c.column), kVgaPalette[c.background]) << where;
    EXPECT_EQ(emulator.blink(c.row, c.column), c.blink) << where;
  }
}

TEST(DisplayRenderTest, ColourCodesGlyphsTabsAndWrapping) {
  const std::vector<std::string> lines = {
      "plain @X1Eyellow\xB3on blue",  "still blue@X9Cblink", "@X07\ttab@XZZ @USER@ @X1f",
      std::string(80, '=') + "12345", "\x0C\x1B\x07\x7F",
  };
  Emulator emulator(25, 100);
  show(emulator, terminal_lines(display_file_rows(lines), true));
  expect_cells(emulator, {
                             {1, 1, "p", 7, 0},
                             {1, 7, "y", 14, 1},
                             {1, 13, "│", 14, 1},
                             {1, 21, " ", -1, -1},  // after the line, the terminal's own colours
                             {2, 1, "s", 14, 1},    // a colour carries over to the next line
                             {2, 11, "b", 12, 1, true},
                             {3, 1, " ", 7, 0},
                             {3, 8, " ", 7, 0},
                             {3, 9, "t", 7, 0},
                             {3, 12, "@", 7, 0},  // no code: shown as it stands
                             {3, 17, "@", 7, 0},
                             {3, 23, " ", 7, 0},
                             {3, 24, " ", -1, -1},  // "@X1f" is a code: nothing shown
                             {4, 80, "=", 15, 1},
                             {4, 81, " ", -1, -1},  // a caller's 80 columns end here
                             {5, 1, "1", 15, 1},
                             {5, 5, "5", 15, 1},
                             {6, 1, "♀", 15, 1},
                             {6, 2, "←", 15, 1},
                             {6, 3, "•", 15, 1},
                             {6, 4, "⌂", 15, 1},
                         });
}

TEST(DisplayRenderTest, WithoutColourOnlyGlyphsAndLineEnds) {
  const std::string rendered =
      terminal_lines(display_file_rows({"@X1E\xDA\xC4\xBF\x1B[2J", "", "\tx"}), false);
  EXPECT_EQ(rendered, "┌─┐←[2J\n\n        x\n");
}

TEST(PreviewCommandTest, ColourFollowsTheChoice) {
  MemoryFileSystem files;
  files.files["GAGWIRE.PCB"].bytes = "@X1EHi\r\n";
  const std::string plain = "Hi\n";
  struct Case {
    std::vector<std::string> args;
    bool terminal;
    bool coloured;
  } cases[] = {
      {{"preview"}, false, false},
      {{"preview"}, true, true},
      {{"preview", "--color"}, false, true},
      {{"preview", "--color=always"}, false, true},
      {{"preview", "--colour=never"}, true, false},
      {{"preview", "--color=auto"}, true, true},
      {{"preview", "--color=auto"}, false, false},
      {{"preview", "--co=always"}, false, true},  // one option, two spellings: no ambiguity
  };
  for (const Case& c : cases) {
    const AdminResult result = testing::run_admin_on(files, c.args, "", c.terminal);
    EXPECT_EQ(result.status, 0) << c.args.back();
    EXPECT_EQ(result.output != plain, c.coloured) << c.args.back() << ": " << result.output;
  }
  const AdminResult wrong = testing::run_admin_on(files, {"preview", "--color=sometimes"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.errors,
            "gagwire-admin: invalid argument 'sometimes' for '--color'\n"
            "Valid arguments are: 'always', 'never', 'auto'\n"
            "Try 'gagwire-admin preview --help' for more information.\n");
}

TEST(PreviewCommandTest, MissingFileFails) {
  MemoryFileSystem files;
  const AdminResult result = testing::run_admin_on(files, {"preview"});
  EXPECT_EQ(result.status, 1);
  // The host's own words follow, as gagwire gives them; the in-memory files
  // have none (the program's failure table checks them on a real disk).
  EXPECT_TRUE(result.errors.starts_with("gagwire-admin: GAGWIRE.PCB: cannot open it: "))
      << result.errors;
}

}  // namespace
}  // namespace gagwire
