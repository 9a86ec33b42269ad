// A whole run in memory with one host call made to fail: the report names
// the step, every file is closed at the end, and the counter and display
// files hold what the failure leaves.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "app/run_sites.h"
#include "tests/support/expected_output.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"
#include "textio/failure_report.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

using testing::call_name;
using testing::MemoryFileSystem;
using Call = MemoryFileSystem::Call;

// Both files are longer than the block a read takes, so that no read takes
// their last bytes: the board's views release a file at the read that
// does, and a failed release would be that read's failure instead of the
// closing's. Lines behind the marker are never read.
const std::string kJokes =
    "one A\r\none B\r\ntwo A\r\ntwo B\r\nthree A\r\nthree B\r\nJuM BoTaRi\r\n" +
    std::string(TextFile::kInputBlock, '#') + "\r\n";
// A second line behind the counter shows whether the file was cut.
const std::string kTail = "old tail " + std::string(TextFile::kInputBlock, '-') + "\r\n";
const std::string kOldDisplay(1000, 'x');

// One run of the program on the in-memory files, to its very end, from a
// counter, a list and an old display file.
struct MemoryRun : testing::MemoryRun {
  MemoryRun(const std::string& counter, const std::string& jokes) {
    fs.files["GAGWIRE.CNT"].bytes = counter;
    fs.files["GAGWIRE.DAT"].bytes = jokes;
    fs.files["GAGWIRE.PCB"].bytes = kOldDisplay;
  }

  const std::string& counter() { return fs.files["GAGWIRE.CNT"].bytes; }
  const std::string& display_file() { return fs.files["GAGWIRE.PCB"].bytes; }
};

using testing::report;

struct Scenario {
  const char* name;
  const char* command_line;
  std::string counter;
};

const Scenario kNormal{"normal run", "", std::string(" 2 \r\n") + kTail};
const Scenario kNoBoard{"no-board run", "/NOBBS", std::string(" 2 \r\n") + kTail};
const Scenario kReset{"reset run", "/R", std::string(" 2 \r\n") + kTail};
const Scenario kRestart{"restart", "", std::string(" 4 \r\n") + kTail};

// What a clean run of `scenario` leaves in the display file.
std::string clean_display_file(const Scenario& scenario) {
  MemoryRun run(scenario.counter, kJokes);
  run.go(scenario.command_line);
  EXPECT_EQ(run.status, kExitSuccess) << scenario.name;
  return run.display_file();
}

TEST(FaultRunTest, EachFileStepReportsItsOwnSiteAndLeavesTheFilesAsItWas) {
  struct Case {
    const Scenario& scenario;
    const char* step;
    Call call;
    int nth;
    ErrorCause cause;
    std::uint16_t failure;
    Site site;
    std::string counter_after;
  } cases[] = {
      {kNormal, "counter open", Call::kOpenForReading, 1, ErrorCause::kAccessDenied,
       kPathFileAccessError, site::kReadCounterOpen, kNormal.counter},
      {kNormal, "counter fetch", Call::kRead, 1, ErrorCause::kIoError, kDeviceIoError,
       site::kReadCounterLine, kNormal.counter},
      {kNormal, "counter released after reading", Call::kClose, 1, ErrorCause::kIoError,
       kDeviceIoError, site::kReadCounterClose, kNormal.counter},
      {kNormal, "counter opened for writing", Call::kOpenForWriting, 1, ErrorCause::kReadOnlyMedium,
       kPermissionDenied, site::kWriteCounterOpen, kNormal.counter},
      {kNormal, "counter block", Call::kWrite, 1, ErrorCause::kMediumFull, kDiskFull,
       site::kWriteCounterClose, kNormal.counter},
      {kNormal, "counter cut", Call::kTruncate, 1, ErrorCause::kIoError, kDeviceIoError,
       site::kWriteCounterClose, kNormal.counter},
      {kNormal, "counter released after writing", Call::kClose, 2, ErrorCause::kIoError,
       kDeviceIoError, site::kWriteCounterClose, kNormal.counter},
      {kNormal, "data open", Call::kOpenForReading, 2, ErrorCause::kNotFound, kFileNotFound,
       site::kSelectOpen, " 3 \r\n"},
      {kNormal, "data fetch", Call::kRead, 2, ErrorCause::kIoError, kDeviceIoError,
       site::kSelectFirstLine, " 3 \r\n"},
      {kNormal, "data released", Call::kClose, 3, ErrorCause::kIoError, kDeviceIoError,
       site::kDisplayCloseAll, " 3 \r\n"},
      {kNormal, "display open", Call::kOpenForWriting, 2, ErrorCause::kAccessDenied,
       kPathFileAccessError, site::kDisplayOpen, " 3 \r\n"},
      {kNormal, "display block", Call::kWrite, 2, ErrorCause::kMediumFull, kDiskFull,
       site::kDisplayClose, " 3 \r\n"},
      {kNormal, "display cut", Call::kTruncate, 2, ErrorCause::kIoError, kDeviceIoError,
       site::kDisplayClose, " 3 \r\n"},
      {kNormal, "display released", Call::kClose, 4, ErrorCause::kIoError, kDeviceIoError,
       site::kDisplayClose, " 3 \r\n"},
      {kNoBoard, "data released", Call::kClose, 3, ErrorCause::kIoError, kDeviceIoError,
       site::kNoBoardClose, " 3 \r\n"},
      {kReset, "counter opened for writing", Call::kOpenForWriting, 1, ErrorCause::kMediumFull,
       kTooManyFiles, site::kWriteCounterOpen, kReset.counter},
      {kReset, "counter block", Call::kWrite, 1, ErrorCause::kMediumFull, kDiskFull,
       site::kWriteCounterClose, kReset.counter},
      {kRestart, "data released at the restart", Call::kClose, 3, ErrorCause::kIoError,
       kDeviceIoError, site::kRestartClose, " 5 \r\n"},
      {kRestart, "counter rewritten with 1", Call::kWrite, 2, ErrorCause::kMediumFull, kDiskFull,
       site::kWriteCounterClose, " 5 \r\n"},
      {kRestart, "second pass counter open", Call::kOpenForReading, 3, ErrorCause::kAccessDenied,
       kPathFileAccessError, site::kReadCounterOpen, " 1 \r\n"},
      {kRestart, "second pass data open", Call::kOpenForReading, 4, ErrorCause::kNoHandle,
       kFileNotFound, site::kSelectOpen, " 2 \r\n"},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.scenario.name) + ": " + c.step;
    MemoryRun run(c.scenario.counter, kJokes);
    run.fs.fail(c.call, c.nth, c.cause);
    run.go(c.scenario.command_line);

    EXPECT_EQ(run.status, kExitFailure) << label;
    EXPECT_EQ(run.output.written, report(c.failure, c.site)) << label;
    EXPECT_FALSE(run.files_left_open) << label;
    EXPECT_EQ(run.fs.open_handles(), 0) << label;
    EXPECT_EQ(run.counter(), c.counter_after) << label;
    EXPECT_EQ(run.fs.files["GAGWIRE.DAT"].bytes, kJokes) << label;
    // A file takes its new contents only once they are all written and it
    // is closed: a failure at any step leaves the old display file whole.
    EXPECT_EQ(run.display_file(), kOldDisplay) << label;
  }
}

// The first line of a counter file, as the next run reads it.
std::string first_line(const std::string& bytes) { return bytes.substr(0, bytes.find('\r')); }

// Whether `bytes` is `fresh` written over the start of `old`, to any
// length, and cut or not.
bool written_over(const std::string& bytes, const std::string& old, const std::string& fresh) {
  if (bytes == fresh) return true;
  for (std::size_t k = 0; k <= fresh.size(); ++k)
    if (bytes == fresh.substr(0, k) + old.substr(std::min(k, old.size()))) return true;
  return false;
}

// Whether `output` is one or more failure reports and nothing else.
bool only_reports(const std::string& output) {
  const std::string in_module = " in module ";
  std::size_t at = 0;
  int reports = 0;
  while (at < output.size()) {
    if (output.compare(at, 2, "\r\n") != 0) return false;
    std::size_t end = output.find("\r\n", at + 2);
    if (end == std::string::npos) return false;
    std::string line = output.substr(at + 2, end - at - 2);
    std::size_t module = line.find(in_module);
    if (module == std::string::npos || line.size() != module + in_module.size() + 29) return false;
    at = end + 2;
    ++reports;
  }
  return reports > 0;
}

TEST(FaultRunTest, AnySingleFailingCallEndsTheRunCleanlyAndKeepsTheCounter) {
  struct Fault {
    ErrorCause cause;
    std::size_t short_count;  // with no cause, how much the write takes
  };
  const std::vector<Fault> faults = {{ErrorCause::kIoError, 0},
                                     {ErrorCause::kMediumFull, 0},
                                     {ErrorCause::kAccessDenied, 0},
                                     {ErrorCause::kNone, 1},
                                     {ErrorCause::kNone, 3}};
  const Call calls[] = {Call::kOpenForReading, Call::kOpenForWriting, Call::kRead,
                        Call::kWrite,          Call::kTruncate,       Call::kClose};
  struct Sweep {
    const Scenario& scenario;
    std::vector<std::string> counters;  // first lines the counter file may read as
  } sweeps[] = {
      {kNormal, {" 2 ", " 3 "}},
      {kNoBoard, {" 2 ", " 3 "}},
      {kReset, {" 2 ", " 1 "}},
      {kRestart, {" 4 ", " 5 ", " 1 ", " 2 "}},
  };
  for (const Sweep& sweep : sweeps) {
    MemoryRun clean(sweep.scenario.counter, kJokes);
    clean.go(sweep.scenario.command_line);
    ASSERT_EQ(clean.status, kExitSuccess) << sweep.scenario.name;
    for (Call call : calls) {
      for (int nth = 1; nth <= clean.fs.calls(call); ++nth) {
        for (const Fault& fault : faults) {
          // A short write is continued and is no failure by itself.
          if (fault.cause == ErrorCause::kNone && call != Call::kWrite) continue;
          const std::string label = std::string(sweep.scenario.name) + ", " + call_name(call) +
                                    " #" + std::to_string(nth) + ", cause " +
                                    std::to_string(static_cast<int>(fault.cause)) + ", taking " +
                                    std::to_string(fault.short_count);
          MemoryRun run(sweep.scenario.counter, kJokes);
          run.fs.fail(call, nth, fault.cause, fault.short_count);
          run.go(sweep.scenario.command_line);

          EXPECT_FALSE(run.files_left_open) << label;
          EXPECT_EQ(run.fs.open_handles(), 0) << label;
          EXPECT_EQ(run.fs.files["GAGWIRE.DAT"].bytes, kJokes) << label;
          bool counter_kept = false;
          for (const std::string& line : sweep.counters)
            counter_kept = counter_kept || first_line(run.counter()) == line;
          EXPECT_TRUE(counter_kept) << label << ": " << run.counter();
          EXPECT_TRUE(written_over(run.display_file(), kOldDisplay, clean.display_file())) << label;
          if (fault.cause == ErrorCause::kNone) {
            // The rest of the block goes out in a further write.
            EXPECT_EQ(run.status, kExitSuccess) << label;
            EXPECT_EQ(run.output.written, "") << label;
            EXPECT_EQ(run.counter(), clean.counter()) << label;
            EXPECT_EQ(run.display_file(), clean.display_file()) << label;
          } else {
            EXPECT_EQ(run.status, kExitFailure) << label;
            EXPECT_TRUE(only_reports(run.output.written)) << label << ": " << run.output.written;
          }
        }
      }
    }
  }
}

TEST(FaultRunTest, EndSequenceWritesTheDisplayFileLeftOpenAndReportsItsFailure) {
  // A first joke line too long to be joined with its colour codes stops
  // the run while the display file is open with its heading still in the
  // block: the end sequence writes it, and may itself fail doing so.
  const std::string jokes = std::string(32766, 'j') + "\r\npunch\r\nJuM BoTaRi\r\n";
  const std::string clean = clean_display_file(kNormal);
  const std::string too_long = report(kIllegalFunctionCall, site::kDisplayJoinFirst);
  constexpr Site kEndAfterFailure = site::kEndAfterFailure;
  struct Case {
    const char* name;
    Call call;
    std::optional<ErrorCause> cause;  // nothing: no fault
    std::string output;
    bool heading_written;
  } cases[] = {
      {"closed", Call::kWrite, std::nullopt, too_long, true},
      {"disk full", Call::kWrite, ErrorCause::kMediumFull,
       too_long + report(kDiskFull, kEndAfterFailure), false},
      {"device error", Call::kWrite, ErrorCause::kIoError,
       too_long + report(kDeviceIoError, kEndAfterFailure), false},
      {"cut refused", Call::kTruncate, ErrorCause::kAccessDenied,
       too_long + report(kPathFileAccessError, kEndAfterFailure), false},
  };
  for (const Case& c : cases) {
    MemoryRun run(" 1 \r\n", jokes);
    // The counter file takes the first write and cut; the display file the second.
    if (c.cause) run.fs.fail(c.call, 2, *c.cause);
    run.go("");
    EXPECT_EQ(run.status, kExitFailure) << c.name;
    EXPECT_EQ(run.output.written, c.output) << c.name;
    EXPECT_EQ(run.counter(), " 2 \r\n") << c.name;
    EXPECT_EQ(run.fs.open_handles(), 0) << c.name;
    // The seven heading lines: three empty ones, the box, one empty line.
    const std::string& bytes = run.display_file();
    if (c.heading_written) {
      std::size_t seven_lines = 0;
      for (int line = 0; line < 7; ++line) seven_lines = bytes.find("\r\n", seven_lines) + 2;
      EXPECT_EQ(bytes, clean.substr(0, seven_lines)) << c.name;
    } else {
      EXPECT_EQ(bytes, kOldDisplay) << c.name;
    }
  }
}

}  // namespace
}  // namespace gagwire
