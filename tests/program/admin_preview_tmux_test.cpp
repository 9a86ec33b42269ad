// gagwire-admin preview on a real terminal: the display file of a real run
// of gagwire, shown in an 80x25 tmux pane, must give every cell the glyph
// and colours that the display file's lines and @X codes call for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/vga_palette.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"

namespace gagwire {
namespace {

using testing::PaneRows;
using testing::TempDir;
using testing::TmuxPane;

// The screen a caller sees for the display file of the joke below: the
// text of each row, and the PC attribute of the cells written on it (the
// rest keep the terminal's own colours). The first line is trimmed.
const std::vector<std::string> kText = {
    "",
    "",
    "",
    "┌─────────────────────────────────┐",
    "│GagWIRE - PCBoard Joke of the day│",
    "└─────────────────────────────────┘",
    "",
    "Why did the modem cross the road?",
    "To get to the other sidetone.",
};
// Each row's attribute and how many cells have it from column 1.
struct Run {
  int attribute;
  int cells;
};
const std::vector<Run> kAttributes = {
    {0, 0}, {0, 0}, {0, 0}, {0x1E, 35}, {0x1E, 35}, {0x1E, 35}, {0, 0}, {0x0A, 33}, {0x0E, 29},
};

// The glyphs of a UTF-8 row, one per cell.
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    const auto byte = static_cast<unsigned char>(row[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    cells.push_back(row.substr(i, length));
    i += length;
  }
  return cells;
}

// Whether a cell shows `wanted`, or the terminal's own colour when the
// cell was not written.
bool shows_colour(const std::optional<Rgb>& shown, bool coloured, const Rgb& wanted) {
  return coloured ? shown && *shown == wanted : !shown;
}

::testing::AssertionResult shows_display_file(const PaneRows& pane) {
  for (int row = 1; row <= 25; ++row) {
    const std::vector<std::string> text = row <= static_cast<int>(kText.size())
                                              ? cells_of(kText[row - 1])
                                              : std::vector<std::string>{};
    const Run run = row <= static_cast<int>(kAttributes.size()) ? kAttributes[row - 1] : Run{0, 0};
    for (int column = 1; column <= 80; ++column) {
      const testing::PaneCell& shown = pane[row - 1][column - 1];
      const std::string glyph =
          column <= static_cast<int>(text.size()) ? text[column - 1] : std::string(" ");
      const bool coloured = column <= run.cells;
      const Rgb& foreground = kVgaPalette[run.attribute & 0x0F];
      const Rgb& background = kVgaPalette[run.attribute >> 4 & 0x07];
      if (shown.glyph != glyph || !shows_colour(shown.background, coloured, background) ||
          (glyph != " " && !shows_colour(shown.foreground, coloured, foreground)) || shown.blink) {
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column << ": expected '" << glyph << "'"
               << (coloured ? " in attribute " + std::to_string(run.attribute) : " uncoloured")
               << ", shown '" << shown.glyph << "'"
               << (shown.foreground ? "" : " default foreground")
               << (shown.background ? "" : " default background");
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PreviewTmuxTest, ShowsTheDisplayFileOfARealRun) {
  const std::string tmux = testing::find_program("tmux");
  if (tmux.empty()) GTEST_SKIP() << "tmux is not installed; preview on a terminal is not tested";
  TempDir dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT",
            "   Why did the modem cross the road?   \r\nTo get to the other sidetone.\r\n"
            "JuM BoTaRi\r\n");
  ASSERT_EQ(testing::run_child(testing::gagwire_setup({}, dir.path())).exit_status, 0);

  TmuxPane pane(tmux, dir, {GAGWIRE_ADMIN_BINARY, "preview"});
  ASSERT_TRUE(pane.wait_until_ended()) << "preview did not end";
  EXPECT_EQ(dir.read("status"), "0\n");
  const std::string capture = pane.run({"capture-pane", "-p", "-e", "-N", "-t", "run"});
  EXPECT_TRUE(shows_display_file(testing::parse_capture(capture, 25, 80))) << capture;
  // Eleven lines, and the cursor at the start of the next.
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"), "0,11");
}

}  // namespace
}  // namespace gagwire
