/*
 * Pins the exact text a failed run reports, so a change to a space, a digit or a line end fails
 * here. Full reports, the message chosen for an error number and the shorter start-up form are
 * checked separately.
 */
#include "textio/failure_report.h"

#include <gtest/gtest.h>

namespace gagwire {
namespace {

// Module names are padded to eight columns, so GAGWIRE is followed by two spaces and WINBOX by
// three. The offset is four capital hex digits with leading zeros: 0x00AB gives 00AB.
TEST(FailureReportTest, ExactBytes) {
  struct Case {
    RunError error;
    const char* report;
  } cases[] = {
      {{kFileNotFound, {Module::kGagwire, 0x0148}},
       "\r\nFile not found in module GAGWIRE  at address 1A2F:0148\r\n"},
      {{kIllegalFunctionCall, {Module::kWinbox, 0x00AB}},
       "\r\nIllegal function call in module WINBOX   at address 1F94:00AB\r\n"},
      {{kDiskFull, {Module::kGagwire, 0xFFFF}},
       "\r\nDisk full in module GAGWIRE  at address 1A2F:FFFF\r\n"},
      {{0, {Module::kGagwire, 0}},
       "\r\nUnprintable error in module GAGWIRE  at address 1A2F:0000\r\n"},
      {{200, {Module::kWinbox, 0x0001}},
       "\r\nUnprintable error in module WINBOX   at address 1F94:0001\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_report(c.error), c.report) << c.report;
}

// The last three rows are numbers without a text of their own: 52 lies just below a known one, and
// 65535 is the largest the type holds.
TEST(FailureReportTest, EveryMessage) {
  struct Case {
    std::uint16_t number;
    const char* text;
  } cases[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {25, "Device fault"},
      {53, "File not found"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {67, "Too many files"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {75, "Path/File access error"},
      {1, "Unprintable error"},
      {52, "Unprintable error"},
      {65535, "Unprintable error"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_message(c.number), c.text) << c.number;
}

// The caller passes the text itself, not an error number; only the CR LF on either side is added.
TEST(FailureReportTest, StartUpFailureHasNoModuleOrLocation) {
  EXPECT_EQ(start_up_failure_report("Out of memory"), "\r\nOut of memory\r\n");
}

}  // namespace
}  // namespace gagwire
