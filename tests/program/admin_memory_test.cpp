// gagwire-admin under a limit on its memory, as a cron job under ulimit -v
// or a small machine gives it: a command that must hold a list larger than
// the memory left ends with a message and status 1, never with an abort.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

// Enough for the program and its threads to start, and less than the
// lines of the list below take.
constexpr long kMemoryLimit = 96L << 20;

TEST(AdminMemoryTest, AnAllocationFailureEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  testing::TempDir dir;
  {
    std::ofstream list(dir.path() + "/COPIES.DAT", std::ios::binary);
    std::string block;
    for (int k = 0; k < 100000; ++k) block += "Q\r\nA\r\n";
    for (int k = 0; k < 40; ++k) list << block;
    list << "JuM BoTaRi\r\n";
  }
  testing::ChildSetup setup = testing::gagwire_admin_setup({"export", "COPIES.DAT"}, dir.path());
  setup.memory_limit = kMemoryLimit;
  const testing::ChildResult result = testing::run_child(setup);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "gagwire-admin: export: not enough memory to finish\n");
}

}  // namespace
}  // namespace gagwire
