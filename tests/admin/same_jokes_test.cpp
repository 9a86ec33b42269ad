// Which jokes of a list are the same as one before them: equal keys, found
// through their hashes, however the hashes fall.

#include "admin/list/same_jokes.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "admin/list/joke_identity.h"

namespace gagwire::admin {
namespace {

LineStore store_of(const std::vector<std::string>& lines) {
  LineStore store;
  for (const std::string& line : lines) store.push_back(line);
  return store;
}

std::deque<std::uint64_t> real_hashes(const LineStore& lines) {
  std::deque<std::uint64_t> hashes;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    hashes.push_back(joke_hash(lines[i], lines[i + 1]));
  return hashes;
}

TEST(SameJokesTest, EachLaterJokeNamesTheFirstWithItsKey) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<SameJoke> same;
  } cases[] = {
      {"none", {"Why?", "Because.", "Who?", "Me."}, {}},
      {"case and blanks aside",
       {"Why?", "Because.", "Who?", "Me.", " why ?", "BE cause."},
       {{2, 0}}},
      {"three alike name the first",
       {"a", "b", "c", "d", "A", "B", "x", "y", "a ", "b"},
       {{2, 0}, {4, 0}}},
      {"the lines stay apart", {"ab", "c", "a", "bc"}, {}},
      {"both lines count", {"q", "one", "q", "two"}, {}},
  };
  for (const auto& c : cases) {
    const LineStore lines = store_of(c.lines);
    std::deque<std::uint64_t> hashes = real_hashes(lines);
    EXPECT_EQ(same_jokes(hashes, lines.size() / 2, lines), c.same) << c.name;
  }
}

// Hashes that meet for jokes that are not the same: only the keys decide.
TEST(SameJokesTest, HashesThatMeetAreNotEnough) {
  const LineStore lines = store_of({"a", "b", "c", "d", "A", "B", "e", "f"});
  for (std::uint64_t hash : {std::uint64_t{0}, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
    std::deque<std::uint64_t> hashes(4, hash);
    EXPECT_EQ(same_jokes(hashes, 4, lines), (std::vector<SameJoke>{{2, 0}})) << hash;
  }
}

// A list long enough to be taken in groups, its jokes alike in pairs far
// apart, and jokes past `jokes` left out.
TEST(SameJokesTest, ALongListInGroups) {
  const std::size_t jokes = 50000;
  std::vector<std::string> text;
  for (std::size_t k = 0; k < jokes; ++k) {
    text.push_back("joke " + std::to_string(k % (jokes / 2)));
    text.push_back("punch");
  }
  text.push_back("joke 1");
  text.push_back("punch");
  const LineStore lines = store_of(text);
  std::deque<std::uint64_t> hashes = real_hashes(lines);
  const std::vector<SameJoke> same = same_jokes(hashes, jokes, lines);
  ASSERT_EQ(same.size(), jokes / 2);
  for (std::size_t k = 0; k < same.size(); ++k)
    EXPECT_EQ(same[k], (SameJoke{jokes / 2 + k, k})) << k;
  EXPECT_TRUE(hashes.empty());
}

}  // namespace
}  // namespace gagwire::admin
