// The one explanation of a failure, row by row: which file it names, which
// step it tells, and the hint, for the refusals of the host and for the
// run's own rules. The host's own words differ by host and are left to the
// tests that start the program.

#include "app/failure_explanation.h"

#include <gtest/gtest.h>

#include <string>

#include "app/run_sites.h"
#include "platform/file_hints.h"

namespace gagwire {
namespace {

RunError refused(Site site, std::uint16_t number, const char* file, ErrorCause cause,
                 HostCall call) {
  return RunError{
      number, site,
      FailureContext{.file = file,
                     .host = {cause, 1},
                     .writing = call == HostCall::kOpenForWriting || call == HostCall::kWrite,
                     .call = call}};
}

TEST(FailureExplanationTest, EachRefusalNamesItsFileAndHint) {
  struct Case {
    const char* name;
    RunError error;
    FailedStep step;
    std::string hint;
  } cases[] = {
      {"missing counter",
       refused(site::kReadCounterOpen, kFileNotFound, "GAGWIRE.CNT", ErrorCause::kNotFound,
               HostCall::kOpenForReading),
       FailedStep::kCounterOpen, "create it with 'gagwire /R'"},
      {"missing list",
       refused(site::kSelectOpen, kFileNotFound, "GAGWIRE.DAT", ErrorCause::kNotFound,
               HostCall::kOpenForReading),
       FailedStep::kListOpen, "make one with 'gagwire-admin import'"},
      {"missing other file",
       refused(site::kDisplayOpen, kTooManyFiles, "GAGWIRE.PCB", ErrorCause::kNotFound,
               HostCall::kOpenForWriting),
       FailedStep::kOther, ""},
      {"unreadable counter",
       refused(site::kReadCounterOpen, kPathFileAccessError, "GAGWIRE.CNT",
               ErrorCause::kAccessDenied, HostCall::kOpenForReading),
       FailedStep::kCounterOpen, "the run needs the right to read it"},
      {"unwritable display file",
       refused(site::kDisplayOpen, kPathFileAccessError, "GAGWIRE.PCB", ErrorCause::kAccessDenied,
               HostCall::kOpenForWriting),
       // In the host's own terms: "the run needs the right to write it" on
       // POSIX, the read-only attribute on Windows.
       FailedStep::kOther, write_right_hint("GAGWIRE.PCB")},
      {"a directory in the list's place",
       refused(site::kSelectFirstLine, kPathFileAccessError, "GAGWIRE.DAT", ErrorCause::kNotAFile,
               HostCall::kRead),
       FailedStep::kListLine, "something other than a file stands in its place"},
      {"read-only disk",
       refused(site::kWriteCounterOpen, kPermissionDenied, "GAGWIRE.CNT",
               ErrorCause::kReadOnlyMedium, HostCall::kOpenForWriting),
       FailedStep::kOther, "its disk is read-only"},
      {"held by another program",
       refused(site::kSelectOpen, kPermissionDenied, "GAGWIRE.DAT", ErrorCause::kLocked,
               HostCall::kOpenForReading),
       FailedStep::kListOpen, "another program holds it"},
      {"a block that finds no room",
       refused(site::kDisplayClose, kDiskFull, "GAGWIRE.PCB", ErrorCause::kMediumFull,
               HostCall::kWrite),
       FailedStep::kOther, "free some space on its disk"},
      // A full directory is less sure a cause than a full disk.
      {"a new file that finds no room",
       refused(site::kDisplayOpen, kTooManyFiles, "GAGWIRE.PCB", ErrorCause::kMediumFull,
               HostCall::kOpenForWriting),
       FailedStep::kOther, ""},
      // An older counter than the last run's, still after the waits, or a
      // handle that stayed stale.
      {"a machine whose view lags",
       refused(site::kReadCounterOpen, kDeviceIoError, "GAGWIRE.CNT", ErrorCause::kStaleHandle,
               HostCall::kOpenForReading),
       FailedStep::kCounterOpen,
       "another machine replaced it, and this one still sees the old file"},
      {"a failing device",
       refused(site::kSelectSecondLine, kDeviceIoError, "GAGWIRE.DAT", ErrorCause::kIoError,
               HostCall::kRead),
       FailedStep::kListSecondLine, ""},
  };
  for (const Case& c : cases) {
    const FailureExplanation told = explain_run_error(c.error);
    EXPECT_EQ(told.file, c.error.context.file) << c.name;
    EXPECT_EQ(told.step, c.step) << c.name;
    EXPECT_EQ(told.cause, host_error_text(c.error.context.host)) << c.name;
    EXPECT_EQ(told.hint, c.hint) << c.name;
  }
}

// Failures that no file operation raised still name the file they concern.
TEST(FailureExplanationTest, StepsWithoutAFileOperationNameTheirFile) {
  struct Case {
    RunError error;
    const char* line;
  } cases[] = {
      {{kPermissionDenied, site::kRunLock},
       "gagwire: GAGWIRE.LCK: another run has held the board for 10 seconds (try again later)\n"},
      {{kOverflow, site::kReadCounterStore},
       "gagwire: GAGWIRE.CNT: the counter is too large a number (set it with 'gagwire /R')\n"},
      {{kInputPastEndOfFile, site::kSecondMarker},
       "gagwire: GAGWIRE.DAT: the list holds no joke: its first line is the end marker\n"},
      {{kIllegalFunctionCall, site::kDisplayJoinSecond},
       "gagwire: GAGWIRE.PCB: a joke line is too long to be written with its colour codes\n"},
      // A step of another module at the same offset is another step.
      {{kOverflow, Site{Module::kWinbox, site::kReadCounterStore.offset}}, "gagwire: Overflow\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(explain_failure(c.error), c.line) << c.line;
}

}  // namespace
}  // namespace gagwire
