// The table of what a sysop does about each refusal of the host, tried
// with every refusal there is: each row gives the hint for some refusal
// (none is hidden behind the rows before it), and what a Windows sysop is
// told names no command or path of a POSIX host; nor does any other
// explanation of a failure on Windows.

#include "app/failure_hints.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/failure_explanation.h"
#include "app/run_sites.h"

namespace gagwire {
namespace {

constexpr HostCall kCalls[] = {HostCall::kOpenForReading, HostCall::kOpenForWriting,
                               HostCall::kRead, HostCall::kWrite};
// The lock file, the counter, the list and a file with no hint of its own.
constexpr const char* kFiles[] = {"GAGWIRE.LCK", "GAGWIRE.CNT", "GAGWIRE.DAT", "GAGWIRE.PCB"};

std::vector<ErrorCause> every_cause() {
  std::vector<ErrorCause> causes;
  for (int cause = static_cast<int>(ErrorCause::kNone) + 1;
       cause <= static_cast<int>(ErrorCause::kOther); ++cause)
    causes.push_back(static_cast<ErrorCause>(cause));
  return causes;
}

// What a Windows sysop has no use for: the commands and paths of a POSIX
// host.
::testing::AssertionResult says_nothing_of_posix(const std::string& text) {
  for (std::string_view word :
       {"chmod", "chown", "chgrp", "setfattr", "umask", "sudo", "/usr", "/etc", "cron", "ulimit"}) {
    if (text.find(word) != std::string::npos)
      return ::testing::AssertionFailure() << "'" << text << "' names " << word;
  }
  return ::testing::AssertionSuccess();
}

TEST(FailureHintsTest, EveryRowGivesAHintAndWindowsHearsNoPosix) {
  std::set<const RefusalHint*> used;
  for (const char* file : kFiles) {
    for (ErrorCause cause : every_cause()) {
      for (HostCall call : kCalls) {
        used.insert(refusal_hint_row(file, call, cause));
        const bool writing = call == HostCall::kOpenForWriting || call == HostCall::kWrite;
        const RunError error{kPathFileAccessError,
                             site::kSelectOpen,
                             {.file = file, .host = {cause, 5}, .writing = writing, .call = call}};
        EXPECT_TRUE(
            says_nothing_of_posix(explanation_text(explain_run_error(error, HostKind::kWindows))))
            << file;
      }
    }
  }
  for (const RefusalHint& row : refusal_hints())
    EXPECT_TRUE(used.contains(&row)) << "no refusal gets \"" << row.posix << "\"";
}

// The run's own rules, at every step of the run, told as on Windows.
TEST(FailureHintsTest, NoRuleOfTheRunTellsWindowsOfPosix) {
  constexpr std::uint16_t kNumbers[] = {
      kIllegalFunctionCall, kOverflow,         kOutOfMemory,
      kTypeMismatch,        kOutOfStringSpace, kDeviceFault,
      kFileNotFound,        kDeviceIoError,    kDiskFull,
      kInputPastEndOfFile,  kTooManyFiles,     kPermissionDenied,
      kDiskNotReady,        kDiskMediaError,   kPathFileAccessError};
  for (const Site& site : site::kRunSteps) {
    for (std::uint16_t number : kNumbers) {
      for (const char* file : {"", "GAGWIRE.LCK", "GAGWIRE.CNT", "GAGWIRE.DAT", "GAGWIRE.PCB"}) {
        for (bool line_feeds : {false, true}) {
          const RunError error{
              number, site, {.file = file, .host = {}, .line = 3, .line_feeds_read = line_feeds}};
          EXPECT_TRUE(
              says_nothing_of_posix(explanation_text(explain_run_error(error, HostKind::kWindows))))
              << number << " at " << site.offset << ", " << file;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gagwire
