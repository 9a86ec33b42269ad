// gagwire-admin under a limit on its memory, as a cron job under ulimit -v
// or a small machine gives it: check of a list of many copies of one joke
// finishes in a fraction of the list's size, and a command that must hold
// the whole list ends with a message and status 1 where the memory runs
// out, never with an abort.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::ChildResult;
using testing::ChildSetup;

// Enough for the program and its threads, and less than what the lines of
// the list below take.
constexpr long kMemoryLimit = 96L << 20;

TEST(AdminMemoryTest, CheckFinishesWhereAListTooLargeToHoldFailsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
  testing::TempDir dir;
  const int copies = 4000000;
  {
    std::ofstream list(dir.path() + "/COPIES.DAT", std::ios::binary);
    const std::string joke = "Q\r\nA\r\n";
    std::string block;
    for (int k = 0; k < 100000; ++k) block += joke;
    for (int k = 0; k < copies / 100000; ++k) list << block;
    list << "JuM BoTaRi\r\n";
  }
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* output;
    const char* errors;
  } cases[] = {
      {"check",
       {"check", "COPIES.DAT"},
       0,
       "COPIES.DAT: 4000000 jokes, end-of-list marker on line 8000001: 3999999 warnings\n",
       "and 3999899 more messages (3999899 warnings), not shown"},
      {"export",
       {"export", "COPIES.DAT"},
       1,
       "",
       "gagwire-admin: export: not enough memory to finish\n"},
  };
  for (const auto& c : cases) {
    ChildSetup setup = testing::gagwire_admin_setup(c.args, dir.path());
    setup.memory_limit = kMemoryLimit;
    const ChildResult result = testing::run_child(setup);
    EXPECT_EQ(result.signal, 0) << c.name;
    EXPECT_EQ(result.exit_status, c.status) << c.name << ":\n" << result.errors;
    EXPECT_EQ(result.output, c.output) << c.name;
    EXPECT_NE(result.errors.find(c.errors), std::string::npos) << c.name << ":\n" << result.errors;
  }
}

}  // namespace
}  // namespace gagwire
