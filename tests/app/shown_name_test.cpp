// A name in a message is shown safely: no control character of it reaches
// the terminal, and every other byte stays as the user wrote it.

#include "app/shown_name.h"

#include <gtest/gtest.h>

#include <string>

namespace gagwire {
namespace {

TEST(ShownNameTest, EscapesControlCharactersAlone) {
  static const struct {
    const char* name;
    std::string given;
    std::string shown;
  } cases[] = {
      {"a plain name", "GAGWIRE.DAT", "GAGWIRE.DAT"},
      {"a path of Windows", "C:\\BBS\\jokes.txt", "C:\\BBS\\jokes.txt"},
      {"letters beyond ASCII",
       "Bl\xC3\xB6"
       "del-Witze/\xE7\xAC\x91\xE3\x81\x84",
       "Bl\xC3\xB6"
       "del-Witze/\xE7\xAC\x91\xE3\x81\x84"},
      {"a line end", "two\nlines", "two\\x0Alines"},
      {"a carriage return and a tab", "a\rb\tc", "a\\x0Db\\x09c"},
      {"a NUL byte", std::string("a\0b", 3), "a\\x00b"},
      {"an escape sequence", "\x1B[31mred", "\\x1B[31mred"},
      {"DEL", "a\x7F", "a\\x7F"},
      // U+009B, the one-character form of ESC [, in UTF-8 and as a byte of
      // its own; a byte from 0xA0 is no control and stays.
      {"a control character of UTF-8",
       "a\xC2\x9B"
       "b",
       "a\\xC2\\x9Bb"},
      {"a control byte outside UTF-8",
       "a\x9B"
       "b",
       "a\\x9Bb"},
      {"a byte outside UTF-8 that is no control",
       "a\xA0"
       "b",
       "a\xA0"
       "b"},
      {"a character of UTF-8 just past the controls",
       "a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},
      {"a sequence of UTF-8 cut short", "a\xC3", "a\xC3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown_name(c.given), c.shown) << c.name;
    EXPECT_EQ(shown_name(c.shown), c.shown) << c.name << ", shown twice";
  }
}

}  // namespace
}  // namespace gagwire
