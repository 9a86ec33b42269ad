// Which jokes of a list are the same as one before them: equal keys, found
// through their hashes in two readings, however the hashes fall.

#include "admin/list/same_jokes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "admin/list/joke_identity.h"

namespace gagwire::admin {
namespace {

// A later joke and the first joke before it that it is the same as,
// numbered from 0.
using Same = std::pair<std::size_t, std::size_t>;

std::vector<std::uint64_t> real_hashes(const std::vector<std::string>& lines) {
  std::vector<std::uint64_t> hashes;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    hashes.push_back(joke_hash(lines[i], lines[i + 1]));
  return hashes;
}

// Both readings of the jokes of `lines`, each with its hash from `hashes`.
std::vector<Same> same_jokes(const std::vector<std::string>& lines,
                             const std::vector<std::uint64_t>& hashes) {
  SharedHashes shared;
  std::vector<std::uint8_t> met(hashes.size());
  shared.add(hashes, met);
  std::vector<Same> found;
  if (!shared.any_shared()) return found;
  SameJokes same(shared);
  for (std::size_t joke = 0; joke < hashes.size(); ++joke) {
    const int line = static_cast<int>(2 * joke + 1);
    if (std::optional<SameJokes::Earlier> earlier = same.earlier(
            joke, hashes[joke], lines[2 * joke], lines[2 * joke + 1], line, line + 1)) {
      EXPECT_EQ(earlier->first_line, static_cast<int>(2 * earlier->joke + 1));
      EXPECT_EQ(earlier->second_line, earlier->first_line + 1);
      found.emplace_back(joke, earlier->joke);
    }
  }
  return found;
}

TEST(SameJokesTest, EachLaterJokeNamesTheFirstWithItsKey) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Same> same;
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
      {"a tab is a blank", {"a\tb", "c", "ab", "c\t"}, {{1, 0}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(same_jokes(c.lines, real_hashes(c.lines)), c.same) << c.name;
  }
}

// Hashes that meet for jokes that are not the same: only the keys decide.
TEST(SameJokesTest, HashesThatMeetAreNotEnough) {
  const std::vector<std::string> lines = {"a", "b", "c", "d", "A", "B", "e", "f", "C", "D"};
  for (std::uint64_t hash : {std::uint64_t{0}, std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
    EXPECT_EQ(same_jokes(lines, std::vector<std::uint64_t>(5, hash)),
              (std::vector<Same>{{2, 0}, {4, 1}}))
        << hash;
  }
  // Hashes that differ only in their lowest bits share a slot of the table.
  EXPECT_EQ(same_jokes({"a", "b", "c", "d", "a", "b"}, {8, 9, 11}), (std::vector<Same>{}));
  EXPECT_EQ(same_jokes({"a", "b", "c", "d", "a", "b"}, {8, 9, 8}), (std::vector<Same>{{2, 0}}));
}

// A list long enough that the table grows many times, its jokes alike in
// pairs far apart, and the memory kept only for keys whose hashes meet.
TEST(SameJokesTest, ALongList) {
  const std::size_t jokes = 50000;
  std::vector<std::string> text;
  for (std::size_t k = 0; k < jokes; ++k) {
    text.push_back("joke " + std::to_string(k % (jokes / 2)));
    text.push_back("punch");
  }
  const std::vector<Same> same = same_jokes(text, real_hashes(text));
  ASSERT_EQ(same.size(), jokes / 2);
  for (std::size_t k = 0; k < same.size(); ++k) EXPECT_EQ(same[k], Same(jokes / 2 + k, k)) << k;

  SharedHashes distinct;
  std::vector<std::uint64_t> hashes;
  for (std::size_t k = 0; k < jokes; ++k)
    hashes.push_back(joke_hash("joke " + std::to_string(k), "x"));
  std::vector<std::uint8_t> met(jokes);
  distinct.add(hashes, met);
  EXPECT_FALSE(distinct.any_shared());
  EXPECT_EQ(std::count(met.begin(), met.end(), 1), 0);
}

}  // namespace
}  // namespace gagwire::admin
