#include "app/joke_selection.h"

#include <gtest/gtest.h>

#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::MemoryFileSystem;

constexpr char kThreeJokes[] = "a1\r\na2\r\nb1\r\nb2\r\nc1\r\nc2\r\nJuM BoTaRi\r\nafter\r\n";

struct Outcome {
  Selection selection = Selection::kSelected;
  JokePair pair;
  std::uint16_t failure = 0;
};

Outcome select(const std::string& data, float counter) {
  MemoryFileSystem fs;
  fs.files["GAGWIRE.DAT"].bytes = data;
  TextFile files(fs);
  Outcome outcome;
  try {
    outcome.selection = select_joke(files, counter, outcome.pair);
    EXPECT_TRUE(files.is_open(1));
  } catch (const RunError& error) {
    outcome.failure = error.number;
  }
  return outcome;
}

TEST(JokeSelectionTest, PairForCounter) {
  struct Case {
    const char* data;
    float counter;
    const char* first;
    const char* second;
  } cases[] = {
      {kThreeJokes, 1, "a1", "a2"},
      {kThreeJokes, 3, "c1", "c2"},
      {kThreeJokes, 2.5f, "b1", "b2"},
      {kThreeJokes, 0, "", ""},
      {kThreeJokes, -7, "", ""},
      {kThreeJokes, 0.999f, "", ""},
      // The marker counts only where a first line is expected.
      {"a1\r\nJuM BoTaRi\r\nJuM BoTaRi\r\n", 1, "a1", "JuM BoTaRi"},
      {"  lead \r\n trail  \r\n", 1, "  lead ", " trail  "},
      {"JuM BoTaRi \r\nx\r\n", 1, "JuM BoTaRi ", "x"},
      {"jum botari\r\nx\r\n", 1, "jum botari", "x"},
  };
  for (const Case& c : cases) {
    Outcome outcome = select(c.data, c.counter);
    EXPECT_EQ(outcome.failure, 0) << c.counter;
    EXPECT_EQ(outcome.selection, Selection::kSelected) << c.counter;
    EXPECT_EQ(outcome.pair.first_line, c.first) << c.counter;
    EXPECT_EQ(outcome.pair.second_line, c.second) << c.counter;
  }
}

TEST(JokeSelectionTest, MarkerEndsTheList) {
  EXPECT_EQ(select(kThreeJokes, 4).selection, Selection::kEndOfList);
  EXPECT_EQ(select(kThreeJokes, 1e30f).selection, Selection::kEndOfList);
  EXPECT_EQ(select("JuM BoTaRi\r\n", 1).selection, Selection::kEndOfList);
}

TEST(JokeSelectionTest, ListEndingEarlyFails) {
  struct Case {
    const char* data;
    float counter;
  } cases[] = {
      {"a1\r\na2\r\n", 2},
      {"a1\r\na2\r\nb1\r\n", 2},
      {"a1\na2\nJuM BoTaRi\n", 1},
      {"a1\r\na2\r\n\x1A" "b1\r\nb2\r\n", 2},
      {"", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(select(c.data, c.counter).failure, kInputPastEndOfFile) << c.data;
}

TEST(JokeSelectionTest, MissingDataFile) {
  MemoryFileSystem fs;
  TextFile files(fs);
  JokePair pair;
  try {
    select_joke(files, 1, pair);
    FAIL();
  } catch (const RunError& error) {
    EXPECT_EQ(error.number, kFileNotFound);
  }
}

}  // namespace
}  // namespace gagwire
