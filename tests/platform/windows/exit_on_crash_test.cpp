#include <gtest/gtest.h>

#include "tests/support/windows/program_process.h"

namespace gagwire {
namespace {

// A test program that crashes must fail, whatever wine would otherwise
// make of its end: it exits with the exception's code.
TEST(ExitOnCrashTest, ACrashEndsTheProgramWithTheExceptionsCode) {
  constexpr unsigned long kIllegalInstruction = 0xC000001D;
  const testing::ProgramResult result = testing::run_command_line(
      L"\"" + testing::test_program_path(L"crashing_program.exe") + L"\"");
  EXPECT_EQ(result.exit_code, kIllegalInstruction);
  EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace gagwire
