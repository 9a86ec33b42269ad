#ifndef GAGWIRE_TESTS_SUPPORT_TMUX_PANE_H_
#define GAGWIRE_TESTS_SUPPORT_TMUX_PANE_H_

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "screen/vga_palette.h"
#include "tests/support/temp_dir.h"

namespace gagwire::testing {

// A tmux server of our own with one 80x25 pane running `command` (a path
// and its arguments) in `directory`; the server is killed at the end.
// When the command ends, the pane notes its exit status in the file
// "status" and the terminal's modes in "modes", writes "done" to "ended",
// and stays open for the capture. The command's process id is in "pid",
// and its standard error in "errors".
class TmuxPane {
 public:
  TmuxPane(std::string tmux, const TempDir& directory, const std::vector<std::string>& command);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Standard output of one tmux command on our server.
  std::string run(const std::vector<std::string>& arguments) const;
  // A tmux format of the pane, such as "#{cursor_x}".
  std::string format(const std::string& text) const;

  // Waits until `ready` holds; false if it does not within half a minute,
  // so that a program that hangs fails the test instead of stopping it.
  template <typename Ready>
  bool wait_for(Ready ready) const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  bool wait_until_ended() const;

 private:
  std::string tmux_;
  const TempDir& directory_;
  std::string socket_;
};

// One cell of a captured pane; no colour stands for the terminal's own.
struct PaneCell {
  std::string glyph = " ";
  std::optional<Rgb> foreground;
  std::optional<Rgb> background;
  bool blink = false;
};

using PaneRows = std::vector<std::vector<PaneCell>>;

// Reads `capture-pane -p -e -N`: text with SGR sequences, whose colours
// carry on from one line to the next. Only the SGR parts that tmux writes
// for 24-bit colours and blink are understood; others fail the test.
PaneRows parse_capture(const std::string& capture, int rows, int columns);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_TMUX_PANE_H_
