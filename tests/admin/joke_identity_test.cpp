// What makes two jokes the same: their keys, the hashes made without
// building them, and the comparison with a key, which must all agree
// however the blanks and letters fall in the words the hash takes at once.

#include "admin/list/joke_identity.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace gagwire::admin {
namespace {

struct Joke {
  std::string first;
  std::string second;
};

// Whether the key, the hash and the comparison with the key all say that
// `a` and `b` are the same joke, or all say they are not.
void expect_same(const Joke& a, const Joke& b, bool same, const std::string& name) {
  const std::string key = joke_key(a.first, a.second);
  EXPECT_EQ(key == joke_key(b.first, b.second), same) << name;
  EXPECT_EQ(joke_hash(a.first, a.second) == joke_hash(b.first, b.second), same) << name;
  EXPECT_EQ(has_key(key, b.first, b.second), same) << name;
  EXPECT_TRUE(has_key(key, a.first, a.second)) << name;
}

TEST(JokeIdentityTest, LetterCaseAndBlanksAsideAndNothingElse) {
  const std::string long_line(300, 'x');
  const struct {
    const char* name;
    Joke a;
    Joke b;
    bool same;
  } cases[] = {
      {"case and blanks", {"Why DID it?", "Because"}, {"why did  it ?", " be CAUSE"}, true},
      {"a tab is a blank", {"a\tb c", "d"}, {"abc", "d\t"}, true},
      {"A and Z fold", {"AZaz", "x"}, {"azAZ", "X"}, true},
      {"@ and ` stay apart", {"@", "x"}, {"`", "x"}, false},
      {"[ and { stay apart", {"[", "x"}, {"{", "x"}, false},
      {"high bytes do not fold", {"\xC1\xDA", "x"}, {"\xE1\xFA", "x"}, false},
      {"a high byte is no blank", {"a\xA0z", "x"}, {"az", "x"}, false},
      {"the lines stay apart", {"abcdefghij", "k"}, {"abcdefghi", "jk"}, false},
      {"a trailing NUL byte counts", {"abcdefgh", "x"}, {std::string("abcdefgh\0", 9), "x"}, false},
      {"long lines", {long_line, "y"}, {" " + long_line + " ", "Y"}, true},
      {"long lines one byte apart", {long_line, "y"}, {long_line + "x", "y"}, false},
  };
  for (const auto& c : cases) expect_same(c.a, c.b, c.same, c.name);
}

// Lines with blanks, tabs and letters of both cases in every place of the
// words the hash takes at once, against the same lines without their
// blanks in lower case, and against lines with one byte changed.
TEST(JokeIdentityTest, AgreeOverRandomLines) {
  const std::string alphabet = "  \tAbZz@[`{09?\x80\xC1\xE1\xFF";
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    Joke joke;
    Joke bare;
    for (std::string* line : {&joke.first, &joke.second}) {
      const std::size_t length = random() % 90;
      for (std::size_t i = 0; i < length; ++i) *line += alphabet[random() % alphabet.size()];
    }
    for (const auto& [from, to] :
         {std::pair{&joke.first, &bare.first}, {&joke.second, &bare.second}}) {
      for (char c : *from) {
        if (c == ' ' || c == '\t') continue;
        *to += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      }
    }
    const std::string name = "round " + std::to_string(round);
    expect_same(joke, bare, true, name);
    if (bare.first.empty()) continue;
    Joke changed = bare;
    changed.first[random() % changed.first.size()] ^= 0x01;
    if (changed.first.find_first_of(" \t") != std::string::npos) continue;
    if (joke_key(changed.first, changed.second) == joke_key(bare.first, bare.second)) continue;
    expect_same(bare, changed, false, name + ", one byte changed");
  }
}

}  // namespace
}  // namespace gagwire::admin
