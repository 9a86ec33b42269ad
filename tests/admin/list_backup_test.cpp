// The backups a replaced list leaves: their names, the generations kept,
// and that no failure on the way loses a list.

#include "admin/list/list_backup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using admin::backup_name;
using admin::kKeptLists;
using testing::AdminResult;
using testing::MemoryFileSystem;

TEST(ListBackupTest, ABackupIsNamedAfterEveryPartOfTheListsNameButItsExtension) {
  const struct {
    const char* list;
    int generation;
    const char* backup;
  } cases[] = {
      {"GAGWIRE.DAT", 0, "GAGWIRE.BAK"},
      {"GAGWIRE.DAT", 1, "GAGWIRE.BK1"},
      {"GAGWIRE.DAT", 3, "GAGWIRE.BK3"},
      {"my.jokes.dat", 0, "my.jokes.bak"},
      {"my.jokes.dat", 2, "my.jokes.bk2"},
      {"Jokes.Dat", 0, "Jokes.BAK"},
      {"jokes", 0, "jokes.bak"},
      {"board.d/jokes", 1, "board.d/jokes.bk1"},
      {"C:\\BBS.1\\JOKES.DAT", 0, "C:\\BBS.1\\JOKES.BAK"},
      // A name that only starts with a dot has no extension to give up.
      {".jokes", 0, ".jokes.bak"},
      {"board/.jokes", 0, "board/.jokes.bak"},
      // A list named as a backup is never its own backup.
      {"OLD.BAK", 0, "OLD.BAK.BAK"},
      {"old.bk1", 1, "old.bk1.bk1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(backup_name(c.list, c.generation), c.backup) << c.list << ' ' << c.generation;
}

std::string list_of(const std::string& joke) { return joke + "\r\nPunch\r\nJuM BoTaRi\r\n"; }

std::string generation_name(int generation) { return backup_name("GAGWIRE.DAT", generation); }

// Each list replaced goes to GAGWIRE.BAK, the ones before it one
// generation on, the oldest out; every message names what is kept.
TEST(ListBackupTest, EachReplacementMovesTheGenerationsAlong) {
  const struct {
    std::vector<std::string> args;
    const char* kept;
  } steps[] = {
      {{"import", "jokes.txt"}, "GAGWIRE.BAK"},
      {{"import", "jokes.txt"}, "GAGWIRE.BAK (an older one in GAGWIRE.BK1)"},
      {{"shuffle", "--seed=1"}, "GAGWIRE.BAK (older ones in GAGWIRE.BK1 and GAGWIRE.BK2)"},
      {{"import", "jokes.txt"}, "GAGWIRE.BAK (older ones in GAGWIRE.BK1 to GAGWIRE.BK3)"},
      {{"import", "jokes.txt"}, "GAGWIRE.BAK (older ones in GAGWIRE.BK1 to GAGWIRE.BK3)"},
      {{"import", "jokes.txt"}, "GAGWIRE.BAK (older ones in GAGWIRE.BK1 to GAGWIRE.BK3)"},
  };
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = list_of("Original") + "after the marker\r\n";
  std::vector<std::string> before;  // the list before each step
  int step = 0;
  for (const auto& s : steps) {
    ++step;
    before.push_back(files.files["GAGWIRE.DAT"].bytes);
    files.files["jokes.txt"].bytes =
        "Joke " + std::to_string(step) + "\nPunch\n\nOther " + std::to_string(step) + "\nPunch\n";
    const AdminResult result = testing::run_admin_on(files, s.args);
    ASSERT_EQ(result.status, 0) << step << ": " << result.errors;
    EXPECT_NE(result.output.find("; the old list is in " + std::string(s.kept) + "\n"),
              std::string::npos)
        << step << ": " << result.output;
    for (int generation = 0; generation < kKeptLists; ++generation) {
      const int from = static_cast<int>(before.size()) - 1 - generation;
      const std::string name = generation_name(generation);
      if (from < 0) {
        EXPECT_FALSE(files.files.count(name)) << step << ": " << name;
      } else {
        EXPECT_EQ(files.files[name].bytes, before[static_cast<std::size_t>(from)])
            << step << ": " << name;
      }
    }
  }
}

// Whatever call fails, the list and every backup that a success would
// keep are each still whole in one of the files.
TEST(ListBackupTest, AFailureAtAnyStepLosesNoList) {
  std::vector<std::string> lists;  // the list, then each generation
  MemoryFileSystem board;
  for (int generation = -1; generation < kKeptLists; ++generation) {
    lists.push_back(list_of("List " + std::to_string(generation + 1)));
    board.files[generation < 0 ? std::string("GAGWIRE.DAT") : generation_name(generation)].bytes =
        lists.back();
  }
  board.files["jokes.txt"].bytes = "New\nPunch\n";
  const MemoryFileSystem::Call calls[] = {
      MemoryFileSystem::Call::kOpenForReading, MemoryFileSystem::Call::kRead,
      MemoryFileSystem::Call::kOpenForWriting, MemoryFileSystem::Call::kWrite,
      MemoryFileSystem::Call::kClose};
  for (MemoryFileSystem::Call call : calls) {
    for (int nth = 1;; ++nth) {
      MemoryFileSystem files = board;
      files.fail(call, nth, ErrorCause::kMediumFull);
      const AdminResult result = testing::run_admin_on(files, {"import", "jokes.txt"});
      const std::string label = std::string(testing::call_name(call)) + " " + std::to_string(nth);
      if (files.calls(call) < nth) break;  // the fault was never met
      if (result.status == 0) {
        EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, list_of("New")) << label;
        for (int generation = 0; generation < kKeptLists; ++generation)
          EXPECT_EQ(files.files[generation_name(generation)].bytes,
                    lists[static_cast<std::size_t>(generation)])
              << label;
        continue;
      }
      EXPECT_NE(result.output.find("GAGWIRE.DAT: nothing written"), std::string::npos)
          << label << ": " << result.output;
      EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, lists[0]) << label;
      // The oldest goes on success too.
      for (std::size_t kept = 0; kept + 1 < lists.size(); ++kept) {
        bool found = false;
        for (int generation = -1; generation < kKeptLists; ++generation) {
          const std::string name = generation < 0 ? "GAGWIRE.DAT" : generation_name(generation);
          found = found || files.files[name].bytes == lists[kept];
        }
        EXPECT_TRUE(found) << label << ": list " << kept << " is lost";
      }
    }
  }
}

// A backup that already holds the list moves nothing, so that an import
// tried again after a failure keeps every earlier list; a missing
// generation stops the move, and those after it stay as they are.
TEST(ListBackupTest, OnlyNewListsMoveTheGenerationsAndAGapStopsThem) {
  MemoryFileSystem files;
  files.files["GAGWIRE.DAT"].bytes = list_of("Zero");
  files.files["GAGWIRE.BAK"].bytes = list_of("One");
  files.files["GAGWIRE.BK2"].bytes = list_of("Three");
  files.files["jokes.txt"].bytes = "New\nPunch\n";
  // The third replacement is the list's own: the backups are moved by then.
  files.fail(MemoryFileSystem::Call::kOpenForWriting, 3, ErrorCause::kMediumFull);
  EXPECT_EQ(testing::run_admin_on(files, {"import", "jokes.txt"}).status, 1);
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, list_of("Zero"));
  const AdminResult again = testing::run_admin_on(files, {"import", "jokes.txt"});
  EXPECT_EQ(again.status, 0) << again.errors;
  EXPECT_NE(again.output.find(
                "the old list is in GAGWIRE.BAK (older ones in GAGWIRE.BK1 and GAGWIRE.BK2)\n"),
            std::string::npos)
      << again.output;
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, list_of("New"));
  EXPECT_EQ(files.files["GAGWIRE.BAK"].bytes, list_of("Zero"));
  EXPECT_EQ(files.files["GAGWIRE.BK1"].bytes, list_of("One"));
  EXPECT_EQ(files.files["GAGWIRE.BK2"].bytes, list_of("Three"));
  EXPECT_FALSE(files.files.count("GAGWIRE.BK3"));
}

}  // namespace
}  // namespace gagwire
