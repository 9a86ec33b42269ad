// The one explanation of a failure, row by row: which file it names, which
// step it tells, and the hint on each kind of host, for the refusals of the
// host and for the run's own rules; and its one printed form. The host's
// own words differ by host and are left to the tests that start the
// program.

#include "app/failure_explanation.h"

#include <gtest/gtest.h>

#include <string>

#include "app/run_sites.h"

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
    std::string windows_hint = "";  // empty: the same as on POSIX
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
       FailedStep::kCounterOpen, "the run needs the right to read it",
       "the run needs the right to read it: set that in the Security settings of the file and its "
       "folder"},
      {"unwritable display file",
       refused(site::kDisplayOpen, kPathFileAccessError, "GAGWIRE.PCB", ErrorCause::kAccessDenied,
               HostCall::kOpenForWriting),
       // On Windows most often the read-only attribute.
       FailedStep::kOther, "the run needs the right to write it",
       "clear its read-only attribute with 'attrib -r GAGWIRE.PCB', or give the run the right to "
       "write it in the Security settings of the file and its folder"},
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
      {"a lock file this run may not write",
       refused(site::kRunLock, kPermissionDenied, "GAGWIRE.LCK", ErrorCause::kAccessDenied,
               HostCall::kWrite),
       FailedStep::kRunLock,
       "every node must be able to read and write it: chmod g+rw GAGWIRE.LCK as its owner, or "
       "remove it",
       "every node must be able to read and write it: set that in the Security settings of the "
       "file and its folder, or remove it"},
      {"a lock file held without sharing",
       refused(site::kRunLock, kPermissionDenied, "GAGWIRE.LCK", ErrorCause::kLocked,
               HostCall::kWrite),
       FailedStep::kRunLock, "another program holds it open without sharing: end that program"},
      // No lock file, and none this run may make: told as the opening that
      // would have made it.
      {"a lock file this run may not make",
       refused(site::kRunLock, kPathFileAccessError, "GAGWIRE.LCK", ErrorCause::kAccessDenied,
               HostCall::kOpenForWriting),
       FailedStep::kRunLock,
       "no run may make it in this directory: make it once, as the directory's owner, with the "
       "counter's group and read and write bits",
       "no run may make it in this folder: make it once, and let every node write it in the "
       "Security settings of the file"},
      {"a file system without locks",
       refused(site::kRunLock, kTooManyFiles, "GAGWIRE.LCK", ErrorCause::kOther,
               HostCall::kOpenForWriting),
       FailedStep::kRunLock,
       "every run must be able to lock it: the board needs a directory on a file system that "
       "keeps locks"},
      {"another user's link at a board name",
       refused(site::kDisplayOpen, kPathFileAccessError, "GAGWIRE.PCB", ErrorCause::kForeignLink,
               HostCall::kOpenForWriting),
       FailedStep::kOther,
       "a link that neither this user nor the directory's owner made: remove it, or let one of "
       "them make it"},
      {"past the file size limit",
       refused(site::kDisplayClose, kDiskFull, "GAGWIRE.PCB", ErrorCause::kFileTooLarge,
               HostCall::kWrite),
       FailedStep::kOther, "it would grow past the file size limit, which must be raised for it"},
      {"a counter whose run mark stays older",
       refused(site::kReadCounterOpen, kDeviceIoError, "GAGWIRE.CNT", ErrorCause::kOlderRunMark,
               HostCall::kOpenForReading),
       FailedStep::kCounterOpen,
       "its run mark is older than GAGWIRE.LCK's, as on a machine whose view lags: try again; if "
       "no other machine wrote it, 'setfattr -x user.gagwire.run GAGWIRE.LCK' lets the next run "
       "take it as it is",
       "its run mark is older than GAGWIRE.LCK's: try again"},
      {"a directory for the lock file",
       refused(site::kRunLock, kPermissionDenied, "GAGWIRE.LCK", ErrorCause::kNotAFile,
               HostCall::kWrite),
       FailedStep::kRunLock, "remove it, and the next run makes a new one"},
      {"a failing device",
       refused(site::kSelectSecondLine, kDeviceIoError, "GAGWIRE.DAT", ErrorCause::kIoError,
               HostCall::kRead),
       FailedStep::kListSecondLine, ""},
  };
  for (const Case& c : cases) {
    for (HostKind host : {HostKind::kPosix, HostKind::kWindows}) {
      const FailureExplanation told = explain_run_error(c.error, host);
      EXPECT_EQ(told.file, c.error.context.file) << c.name;
      EXPECT_EQ(told.step, c.step) << c.name;
      EXPECT_EQ(told.cause, host_error_text(c.error.context.host)) << c.name;
      const bool own = host == HostKind::kWindows && !c.windows_hint.empty();
      EXPECT_EQ(told.hint, own ? c.windows_hint : c.hint)
          << c.name << (host == HostKind::kWindows ? ", on Windows" : "");
    }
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
      // The companion's wait for the lock, at no step of a run.
      {{kPermissionDenied, Site{Module::kGagwire, 0}, {"GAGWIRE.LCK", {}}},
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

// Every message that tells a failure prints it one way, and no byte of a
// file's name reaches the terminal as a control character.
TEST(FailureExplanationTest, PrintsOneFormWithTheNameShownSafely) {
  const HostError denied{ErrorCause::kAccessDenied, 1};
  const std::string cause = host_error_text(denied);
  struct Case {
    const char* name;
    FailureExplanation told;
    std::string text;
  } cases[] = {
      {"a file and a hint",
       explain_refusal("jokes.txt", HostCall::kOpenForReading, denied, HostKind::kPosix),
       "jokes.txt: " + cause + " (the run needs the right to read it)"},
      {"no hint",
       {FailedStep::kOther, "jokes.txt", "Device I/O error", ""},
       "jokes.txt: Device I/O error"},
      {"no file", {FailedStep::kOther, "", "Overflow", ""}, "Overflow"},
      {"a line end in the name",
       {FailedStep::kOther, "two\nlines", "Device I/O error", ""},
       "two\\x0Alines: Device I/O error"},
      {"an escape sequence in the name",
       {FailedStep::kOther, "\x1B[2Jjokes\x7F", "Device I/O error", ""},
       "\\x1B[2Jjokes\\x7F: Device I/O error"},
      // The name in the hint is shown as safely as the one before it.
      {"a name in the hint",
       explain_refusal("a\rb", HostCall::kOpenForWriting, denied, HostKind::kWindows),
       "a\\x0Db: " + cause +
           " (clear its read-only attribute with 'attrib -r a\\x0Db', or give the run the right to "
           "write it in the Security settings of the file and its folder)"},
  };
  for (const Case& c : cases) EXPECT_EQ(explanation_text(c.told), c.text) << c.name;
}

}  // namespace
}  // namespace gagwire
