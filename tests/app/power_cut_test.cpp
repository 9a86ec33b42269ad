// The programs with the power cut after each host call in turn, on a disk
// that keeps only what the file system has made durable: after every cut
// each board file is one that was written whole (the old one or a new
// one), never missing, and the next run on what the disk kept succeeds.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "admin/common/admin_io.h"
#include "admin/dispatch.h"
#include "app/board.h"
#include "app/run_end.h"
#include "app/run_sequence.h"
#include "screen/screen.h"
#include "tests/support/capturing_output.h"
#include "tests/support/crash_disk.h"
#include "tests/support/fake_host.h"

namespace gagwire {
namespace {

using testing::CrashDisk;
using testing::PowerCut;

using Files = std::map<std::string, std::string>;

const Files kBoard = {
    {"GAGWIRE.CNT", " 2 \r\nold tail\r\n"},
    {"GAGWIRE.DAT", "one A\r\none B\r\ntwo A\r\ntwo B\r\nthree A\r\nthree B\r\nJuM BoTaRi\r\n"},
    {"GAGWIRE.PCB", std::string(700, 'x')},
};

void no_pause(std::chrono::milliseconds) {}

// A run of gagwire with `command_line` on the board's views over `disk`,
// as the program makes them over the host's files, to its end; the exit
// status.
ExitStatus run_gagwire(CrashDisk& disk, const std::string& command_line) {
  testing::HostLog log;
  testing::LoggingOutput output{log};
  testing::CapturingOutput errors;
  testing::LoggingKeyboard keyboard{log};
  testing::LoggingDisplay display{log};
  Screen screen;
  Board board(disk, no_pause);
  TextFile files(board.files());
  RunHost host{board.files(), output, errors, keyboard, display, false};
  return run_to_end([&] { return run_passes(command_line, screen, files); }, files, host);
}

// gagwire-admin importing two jokes from standard input into the list, on
// the board's views over `disk`.
ExitStatus run_import(CrashDisk& disk) {
  std::istringstream in("New one\nits end\n\nNew two\nits end too\n");
  std::ostringstream out;
  std::ostringstream errors;
  Board board(disk, no_pause);
  admin::AdminIo io{board.files(), in, out, errors, false};
  return admin::run_admin({"import", "-"}, io) == 0 ? kExitSuccess : kExitFailure;
}

struct Scenario {
  const char* name;
  std::string counter;
  std::function<ExitStatus(CrashDisk&)> program;
};

void cut_after_every_call(const Scenario& scenario) {
  Files start = kBoard;
  start["GAGWIRE.CNT"] = scenario.counter;
  CrashDisk whole(start);
  ASSERT_EQ(scenario.program(whole), kExitSuccess) << scenario.name;
  for (int calls = 0; calls <= whole.calls(); ++calls) {
    const std::string label = std::string(scenario.name) + ", cut after " + std::to_string(calls) +
                              " of " + std::to_string(whole.calls()) + " host calls";
    CrashDisk disk(start);
    disk.cut_after(calls);
    bool cut = false;
    try {
      scenario.program(disk);
    } catch (const PowerCut&) {
      cut = true;
    }
    EXPECT_EQ(cut, calls < whole.calls()) << label;
    for (const auto& [name, bytes] : start) {
      auto kept = disk.durable().find(name);
      ASSERT_NE(kept, disk.durable().end()) << label << ": " << name << " is missing";
      EXPECT_TRUE(whole.versions().at(name).count(kept->second))
          << label << ": " << name << " holds " << kept->second;
    }
    CrashDisk after(disk.durable());
    EXPECT_EQ(run_gagwire(after, ""), kExitSuccess) << label << ": the next run failed";
  }
}

TEST(PowerCutTest, EachFileIsOldOrNewAndTheNextRunSucceeds) {
  const Scenario scenarios[] = {
      {"normal run", " 2 \r\n", [](CrashDisk& disk) { return run_gagwire(disk, ""); }},
      {"restart", " 4 \r\n", [](CrashDisk& disk) { return run_gagwire(disk, ""); }},
      {"reset", " 3 \r\n", [](CrashDisk& disk) { return run_gagwire(disk, "/R"); }},
      {"import", " 2 \r\n", run_import},
  };
  for (const Scenario& scenario : scenarios) cut_after_every_call(scenario);
}

}  // namespace
}  // namespace gagwire
