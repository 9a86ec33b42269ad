#include "tests/support/tmux_pane.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/child_process.h"

namespace gagwire::testing {
namespace {

// Runs the command given as its arguments with the pane's terminal as
// standard input and output and its standard error to the file "errors",
// then notes how it ended and the terminal's modes, and keeps the pane
// alive for the capture.
// A Ctrl-C typed into the pane reaches the whole process group, this
// script's shell too; the shell notes it and goes on, while the command,
// which the trap does not pass on, meets it as it would on its own.
constexpr char kPaneScript[] =
    "trap : INT\n"
    "sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec \"$@\" 2>errors' sh \"$@\"\n"
    "echo $? > status\n"
    "stty -a > modes\n"
    "echo done > ended\n"
    "exec sleep 100000\n";

std::string shell_quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

TmuxPane::TmuxPane(std::string tmux, const TempDir& directory,
                   const std::vector<std::string>& command)
    : tmux_(std::move(tmux)),
      directory_(directory),
      // In the scratch directory, so that the socket is private and goes
      // away with it (tmux leaves its socket behind when the server ends).
      socket_(directory.file("tmux.socket")) {
  directory_.write("pane.sh", kPaneScript);
  std::string line = "sh ./pane.sh";
  for (const std::string& word : command) line += " " + shell_quoted(word);
  run({"new-session", "-d", "-x", "80", "-y", "25", "-s", "run", "-c", directory_.path(), line});
}

TmuxPane::~TmuxPane() { run({"kill-server"}); }

std::string TmuxPane::run(const std::vector<std::string>& arguments) const {
  ChildSetup setup;
  setup.argv = {tmux_, "-S", socket_, "-f", "/dev/null"};
  setup.argv.insert(setup.argv.end(), arguments.begin(), arguments.end());
  setup.directory = directory_.path();
  return run_child(setup).output;
}

std::string TmuxPane::format(const std::string& text) const {
  std::string value = run({"display-message", "-p", "-t", "run", text});
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxPane::wait_until_ended() const {
  return wait_for([&] { return directory_.read("ended") == "done\n"; });
}

PaneRows parse_capture(const std::string& capture, int rows, int columns) {
  PaneRows pane(rows, std::vector<PaneCell>(columns));
  PaneCell pen;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < capture.size();) {
    const unsigned char byte = static_cast<unsigned char>(capture[i]);
    if (byte == '\n') {
      ++row;
      column = 0;
      ++i;
      continue;
    }
    if (byte == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      const std::size_t end = capture.find('m', i);
      EXPECT_NE(end, std::string::npos) << "unfinished sequence at " << i;
      if (end == std::string::npos) break;
      std::vector<int> parameters;
      std::stringstream text(capture.substr(i + 2, end - i - 2));
      for (std::string part; std::getline(text, part, ';');) {
        parameters.push_back(part.empty() ? 0 : std::stoi(part));
      }
      if (parameters.empty()) parameters.push_back(0);
      for (std::size_t p = 0; p < parameters.size(); ++p) {
        const int value = parameters[p];
        if (value == 0) {
          pen = PaneCell();
        } else if (value == 5) {
          pen.blink = true;
        } else if (value == 25) {
          pen.blink = false;
        } else if (value == 39) {
          pen.foreground.reset();
        } else if (value == 49) {
          pen.background.reset();
        } else if ((value == 38 || value == 48) && p + 4 < parameters.size() &&
                   parameters[p + 1] == 2) {
          const Rgb rgb{static_cast<std::uint8_t>(parameters[p + 2]),
                        static_cast<std::uint8_t>(parameters[p + 3]),
                        static_cast<std::uint8_t>(parameters[p + 4])};
          (value == 38 ? pen.foreground : pen.background) = rgb;
          p += 4;
        } else {
          ADD_FAILURE() << "SGR parameter " << value << " in the capture";
        }
      }
      i = end + 1;
      continue;
    }
    std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    if (row < rows && column < columns) {
      pane[row][column] = pen;
      pane[row][column].glyph = capture.substr(i, length);
    }
    ++column;
    i += length;
  }
  return pane;
}

}  // namespace gagwire::testing
