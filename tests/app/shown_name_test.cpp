// A name in a message is shown safely: no control character of it reaches
// the terminal, and every other byte stays as the user wrote it; and so it
// is in every message of the companion, on standard error and standard
// output alike.

#include "app/shown_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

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

// Whether `text` holds a control byte other than the line ends of its lines.
bool holds_control(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) return true;
  }
  return false;
}

TEST(ShownNameTest, NoMessageOfTheCompanionWritesANameRaw) {
  const std::string evil = "two\nlines\x1B[2J\x7F.txt";
  const std::string shown = "two\\x0Alines\\x1B[2J\\x7F.txt";
  // A list with a problem that check reports and a joke that find finds.
  const std::string list = "Knock knock\r\n\r\nJuM BoTaRi\r\n";
  enum There { kNothing, kList, kDirectory };  // at the evil name
  static const struct {
    const char* name;
    std::vector<std::string> args;
    There there;
  } cases[] = {
      {"check, no such file", {"check", "@"}, kNothing},
      {"check, its findings and summary", {"check", "@"}, kList},
      {"export, no such file", {"export", "@"}, kNothing},
      {"export to it", {"export", "-o", "@"}, kDirectory},
      {"find, its lines", {"find", "Knock", "@"}, kList},
      {"stats", {"stats", "@"}, kList},
      {"preview, no such file", {"preview", "@"}, kNothing},
      {"import, no such source", {"import", "@"}, kNothing},
      {"import, its summary", {"import", "-o", "@", "jokes.txt"}, kNothing},
      {"render, no such file", {"render", "--text", "-", "@"}, kNothing},
      {"render to it", {"render", "--text", "@"}, kDirectory},
      {"an argument too many", {"stats", "GAGWIRE.DAT", "@"}, kNothing},
      {"an unknown option", {"check", "--@"}, kNothing},
      {"an unknown command", {"@"}, kNothing},
      {"a missing directory", {"-C", "@", "check"}, kNothing},
  };
  for (const auto& c : cases) {
    testing::MemoryFileSystem files;
    files.files["GAGWIRE.DAT"].bytes = list;
    files.files["JOKES.TXT"].bytes = "New one\nIts end\n";
    files.files["GAGWIRE.PCB"].bytes = "A display file\r\n";
    if (c.there == kList) files.files[evil].bytes = list;
    if (c.there == kDirectory) files.files[evil].directory = true;
    std::vector<std::string> args;
    for (std::string arg : c.args) {
      if (const std::size_t at = arg.find('@'); at != std::string::npos) arg.replace(at, 1, evil);
      args.push_back(arg);
    }
    const testing::AdminResult result = testing::run_admin_on(files, args);
    EXPECT_FALSE(holds_control(result.errors)) << c.name << ":\n" << result.errors;
    EXPECT_FALSE(holds_control(result.output)) << c.name << ":\n" << result.output;
    EXPECT_NE((result.errors + result.output).find(shown), std::string::npos)
        << c.name << ":\n"
        << result.errors << result.output;
  }
}

}  // namespace
}  // namespace gagwire
