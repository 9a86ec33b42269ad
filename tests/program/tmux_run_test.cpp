// The built program on a real terminal: run in an 80x25 tmux pane, whose
// captured contents, colours and cursor must be the golden normal screen,
// and ended by SIGTERM while it waits for a key, after which the terminal
// must have its cursor and its echo back.

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/board.h"
#include "app/run_end.h"
#include "app/run_lock.h"
#include "platform/file_system.h"
#include "screen/attribute.h"
#include "screen/vga_palette.h"
#include "tests/support/child_process.h"
#include "tests/support/expected_output.h"
#include "tests/support/golden_screen.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_pane.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::ChildSetup;
using testing::PaneRows;
using testing::TempDir;
using testing::TmuxPane;

constexpr char kJokes[] =
    "Why did the modem cross the road?\r\nTo get to the other sidetone.\r\n"
    "JuM BoTaRi\r\n";

// Whether the pane shows the golden screen, glyph and colours (a blank's
// foreground and blink cannot be seen and are not compared).
::testing::AssertionResult shows(const PaneRows& pane, const testing::GoldenScreen& golden) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const testing::PaneCell& shown = pane[row - 1][column - 1];
      const std::string glyph = golden.glyph(row, column);
      const std::uint8_t attribute = golden.attribute(row, column);
      const Attribute decoded = Attribute::decode(attribute);
      const Rgb foreground = kVgaPalette[decoded.foreground];
      const Rgb background = kVgaPalette[decoded.background];
      const bool blink = decoded.blink;
      if (shown.glyph != glyph || shown.background != background ||
          (glyph != " " && (shown.foreground != foreground || shown.blink != blink))) {
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column << ": expected '" << glyph << "' attribute "
               << int{attribute} << ", shown '" << shown.glyph << "'"
               << (shown.foreground ? "" : " default foreground")
               << (shown.background ? "" : " default background");
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether `stty -a` output lists `flag` ("echo", or "-echo" for off).
bool lists_flag(const std::string& modes, const std::string& flag) {
  std::istringstream words(modes);
  for (std::string word; words >> word;) {
    if (word == flag) return true;
  }
  return false;
}

class TmuxRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux_ = testing::find_program("tmux");
    if (tmux_.empty()) GTEST_SKIP() << "tmux is not installed; the run on a terminal is not tested";
  }

  std::string tmux_;
};

TEST_F(TmuxRunTest, NormalRunShowsTheGoldenScreen) {
  TempDir dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  TmuxPane pane(tmux_, dir, {GAGWIRE_BINARY});
  ASSERT_TRUE(pane.wait_until_ended()) << "the program did not end";
  EXPECT_EQ(dir.read("status"), "0\n");

  const testing::GoldenScreen golden = testing::load_golden("normal");
  ASSERT_FALSE(golden.rows.empty());
  const std::string capture = pane.run({"capture-pane", "-p", "-e", "-N", "-t", "run"});
  EXPECT_TRUE(shows(testing::parse_capture(capture, 25, 80), golden)) << capture;
  // tmux counts from 0; the program's column 81 shows as 80.
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y},#{cursor_flag}"),
            std::to_string(std::min(golden.cursor_column, 80) - 1) + "," +
                std::to_string(golden.cursor_row - 1) + ",1");
}

// Waits until the program shows its end prompt and its key wait has the
// terminal in its own modes.
::testing::AssertionResult waiting_for_a_key(const TmuxPane& pane, const TempDir& dir) {
  if (!pane.wait_for([&] {
        return pane.run({"capture-pane", "-p", "-t", "run"})
                   .find("Hit any key to return to system") != std::string::npos;
      })) {
    return ::testing::AssertionFailure() << "no end prompt";
  }
  const std::string tty = pane.format("#{pane_tty}");
  if (!pane.wait_for([&] {
        ChildSetup setup;
        setup.argv = {"/bin/sh", "-c", "stty -a < '" + tty + "'"};
        setup.directory = dir.path();
        return lists_flag(testing::run_child(setup).output, "-echo");
      })) {
    return ::testing::AssertionFailure() << "the key wait never turned echo off";
  }
  return ::testing::AssertionSuccess();
}

TEST_F(TmuxRunTest, AKeyEndsTheEndPromptAndGivesTheTerminalBack) {
  TempDir dir;  // no counter file: the run fails and waits for a key
  TmuxPane pane(tmux_, dir, {GAGWIRE_BINARY});
  ASSERT_TRUE(waiting_for_a_key(pane, dir));
  EXPECT_EQ(pane.format("#{cursor_flag}"), "0");

  // A key that comes during the short pause before the wait is discarded
  // with the typed-ahead ones, so the key is pressed well after it.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // Waiting for a person, the run holds no other node up: a run in the
  // same directory meanwhile gets the board at once.
  ChildResult other = testing::run_child(testing::gagwire_setup({"/R"}, dir.path()));
  EXPECT_EQ(other.exit_status, 0);
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 1 \r\n");

  pane.run({"send-keys", "-t", "run", "x"});
  ASSERT_TRUE(pane.wait_until_ended()) << "the key did not end the prompt";
  EXPECT_EQ(dir.read("status"), "1\n");
  const std::string modes = dir.read("modes");
  EXPECT_TRUE(lists_flag(modes, "echo")) << modes;
  EXPECT_TRUE(lists_flag(modes, "icanon")) << modes;
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
  // The key is not echoed, and the prompt's line end leaves the cursor at
  // the start of the row below it.
  const std::string capture = pane.run({"capture-pane", "-p", "-t", "run"});
  const std::size_t prompt = capture.find("Hit any key to return to system");
  ASSERT_NE(prompt, std::string::npos) << capture;
  EXPECT_EQ(capture.substr(prompt + 31, 1), " ") << capture;
  const int prompt_row = static_cast<int>(
      std::count(capture.begin(), capture.begin() + static_cast<std::ptrdiff_t>(prompt), '\n'));
  EXPECT_EQ(pane.format("#{cursor_x},#{cursor_y}"), "0," + std::to_string(prompt_row + 1));
}

TEST_F(TmuxRunTest, SigtermAtTheEndPromptGivesTheTerminalBack) {
  TempDir dir;  // no counter file: the run fails and waits for a key
  TmuxPane pane(tmux_, dir, {GAGWIRE_BINARY});
  // Only once the key wait has the terminal in its own modes is the
  // restore on the signal put to the test.
  ASSERT_TRUE(waiting_for_a_key(pane, dir));
  EXPECT_EQ(pane.format("#{cursor_flag}"), "0");

  const pid_t pid = std::stoi(dir.read("pid"));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(pane.wait_until_ended()) << "the program did not end";

  // The signal ended the process as it would have without the restore.
  EXPECT_EQ(dir.read("status"), std::to_string(128 + SIGTERM) + "\n");
  const std::string modes = dir.read("modes");
  EXPECT_TRUE(lists_flag(modes, "echo")) << modes;
  EXPECT_TRUE(lists_flag(modes, "icanon")) << modes;
  EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
  EXPECT_NE(pane.run({"capture-pane", "-p", "-t", "run"}).find("File not found in module GAGWIRE"),
            std::string::npos);
}

// Ctrl-C typed at the prompt, through the terminal as a sysop types it, is
// the key the prompt waits for, on every host: the run ends as after any
// key, with its exit status and its line on standard error. (Under wine
// the terminal turns Ctrl-C into the console's Ctrl-C event.)
TEST_F(TmuxRunTest, CtrlCAtTheEndPromptIsAKey) {
  TempDir dir;  // no counter file: the run fails and waits for a key
  TmuxPane pane(tmux_, dir, {GAGWIRE_BINARY});
  ASSERT_TRUE(pane.wait_for([&] {
    return pane.run({"capture-pane", "-p", "-t", "run"}).find("Hit any key to return to system") !=
           std::string::npos;
  })) << "no end prompt";
  // Well after the short pause in which typed-ahead keys are discarded.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  pane.run({"send-keys", "-t", "run", "C-c"});
  ASSERT_TRUE(pane.wait_until_ended()) << "Ctrl-C did not end the prompt";
  EXPECT_EQ(dir.read("status"), "1\n");
  EXPECT_TRUE(testing::lf_text(dir.read("errors")).starts_with("gagwire: GAGWIRE.CNT: "))
      << dir.read("errors");
}

// A run that finds the board held by another node's run says so on the
// terminal its standard error is, while it waits, and goes on once the
// lock is free; the screen then takes the terminal over. The companion
// says so too, in its own words.
TEST_F(TmuxRunTest, AWaitForTheLockIsToldOnTheTerminal) {
  const struct {
    std::vector<std::string> command;
    std::string told;
    const char* counter;  // afterwards
  } cases[] = {
      {{"/bin/sh", "-c", "exec \"$0\" 2>/dev/tty", GAGWIRE_BINARY},
       std::string(kLockWaitLine).substr(0, sizeof kLockWaitLine - 2),
       " 2 \r\n"},
      {{"/bin/sh", "-c", "exec \"$0\" shuffle 2>/dev/tty", GAGWIRE_ADMIN_BINARY},
       "gagwire-admin: another run holds GAGWIRE.LCK; waiting up to 10 seconds",
       " 1 \r\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.write("GAGWIRE.CNT", " 1 \r\n");
    dir.write("GAGWIRE.DAT", kJokes);
    HostFileSystem files;
    LockResult held = files.lock_exclusive(dir.file(kLockFileName), dir.file("GAGWIRE.CNT"),
                                           std::chrono::milliseconds(0));
    ASSERT_EQ(held.state, LockState::kHeld);
    TmuxPane pane(tmux_, dir, c.command);
    EXPECT_TRUE(pane.wait_for([&] {
      return pane.run({"capture-pane", "-p", "-t", "run"}).find(c.told) != std::string::npos;
    })) << c.command[3]
        << ": " << pane.run({"capture-pane", "-p", "-t", "run"});
    held.lock.reset();
    ASSERT_TRUE(pane.wait_until_ended()) << c.command[3] << " did not end";
    EXPECT_EQ(dir.read("status"), "0\n") << c.command[3];
    EXPECT_EQ(dir.read("GAGWIRE.CNT"), c.counter) << c.command[3];
  }
}

// Whether the pane's terminal is back in its usual state: cursor shown,
// autowrap on, and the modes of a terminal that reads lines with echo.
::testing::AssertionResult given_back(const TmuxPane& pane, const TempDir& dir) {
  const std::string modes = dir.read("modes");
  if (!lists_flag(modes, "echo") || !lists_flag(modes, "icanon"))
    return ::testing::AssertionFailure() << "modes not restored: " << modes;
  const std::string flags = pane.format("#{cursor_flag},#{wrap_flag}");
  if (flags != "1,1") return ::testing::AssertionFailure() << "cursor and autowrap: " << flags;
  return ::testing::AssertionSuccess();
}

TEST_F(TmuxRunTest, SigabrtAtTheEndPromptGivesTheTerminalBack) {
  TempDir dir;  // no counter file: the run fails and waits for a key
  TmuxPane pane(tmux_, dir, {GAGWIRE_BINARY});
  ASSERT_TRUE(waiting_for_a_key(pane, dir));
  ASSERT_EQ(kill(std::stoi(dir.read("pid")), SIGABRT), 0);
  ASSERT_TRUE(pane.wait_until_ended()) << "the program did not end";
  EXPECT_EQ(dir.read("status"), std::to_string(128 + SIGABRT) + "\n");
  EXPECT_TRUE(given_back(pane, dir));
}

TEST_F(TmuxRunTest, AnUnexpectedExceptionGivesTheTerminalBack) {
  TempDir dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  TmuxPane pane(tmux_, dir, {GAGWIRE_FAULTY_BINARY});
  ASSERT_TRUE(pane.wait_until_ended()) << "the program did not end";
  EXPECT_EQ(dir.read("status"), "1\n");
  EXPECT_EQ(dir.read("errors"), "gagwire: internal error: a fault planted for the test\n");
  EXPECT_TRUE(given_back(pane, dir));
}

}  // namespace
}  // namespace gagwire
