// gagwire-admin import on the encodings and line ends that editors write:
// every one gives the same jokes, byte for byte, and what is not plain
// UTF-8 is named in a note.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/encoding/code_pages.h"
#include "platform/utf8_encoding.h"
#include "screen/cp437.h"
#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;

// The jokes, as characters: "Café crème?" / "Naïve señor!" and a joke in
// plain ASCII, with the line end left to each case.
const std::vector<std::u32string> kLines = {U"Caf\u00E9 cr\u00E8me?", U"Na\u00EFve se\u00F1or!",
                                            U"", U"Plain", U"Text."};
// What the list holds for them in code page 437.
constexpr char kList[] =
    "Caf\x82 cr\x8Ame?\r\nNa\x8Bve se\xA4or!\r\nPlain\r\nText.\r\nJuM BoTaRi\r\n";

// Writes one 16-bit unit, which is enough for characters up to U+FFFF; there are no surrogate
// pairs. U+00E9 becomes E9 00 in little-endian order and 00 E9 in big-endian. The braces build the
// string from two characters, so a NUL half is kept.
std::string utf16(char32_t c, bool little_endian) {
  const char low = static_cast<char>(c & 0xFF);
  const char high = static_cast<char>(c >> 8);
  return little_endian ? std::string{low, high} : std::string{high, low};
}

// Only the four accented letters in kLines are mapped; the default is right for ASCII alone.
// Another accented letter in kLines needs its own case here, or the low byte of its Unicode number
// would be written instead.
std::string cp437(char32_t c) {
  switch (c) {
    case U'\u00E9':
      return "\x82";
    case U'\u00E8':
      return "\x8A";
    case U'\u00EF':
      return "\x8B";
    case U'\u00F1':
      return "\xA4";
    default:
      return std::string(1, static_cast<char>(c));
  }
}

// Latin-1 and Windows code page 1252 agree on these letters.
std::string latin1(char32_t c) { return std::string(1, static_cast<char>(c)); }

// The bytes a case writes, not the encoding it names: kLatin1 also serves the code page 1252 and
// Latin-9 cases, as the letters used have the same bytes in all three.
enum class Form { kUtf8, kUtf16Le, kUtf16Be, kCp437, kLatin1 };

// Builds the source file from kLines, with line_end after every line, the last included. The mark
// is meant for the UTF-8 and UTF-16 forms only, since the one-byte forms cannot hold U+FEFF.
std::string encoded(Form form, const std::string& line_end, bool mark) {
  std::string bytes;
  const auto put = [&](char32_t c) {
    switch (form) {
      case Form::kUtf8:
        bytes += encode_utf8(c);
        break;
      case Form::kUtf16Le:
        bytes += utf16(c, true);
        break;
      case Form::kUtf16Be:
        bytes += utf16(c, false);
        break;
      case Form::kCp437:
        bytes += cp437(c);
        break;
      case Form::kLatin1:
        bytes += latin1(c);
        break;
    }
  };
  // Goes through the same encoder as the text, so the mark comes out in the form's own byte order:
  // FF FE for little-endian UTF-16, FE FF for big-endian.
  if (mark) put(U'\uFEFF');
  for (const std::u32string& line : kLines) {
    for (char32_t c : line) put(c);
    // Line ends are encoded too: in little-endian UTF-16, CR LF becomes 0D 00 0A 00.
    for (char c : line_end) put(static_cast<unsigned char>(c));
  }
  return bytes;
}

TEST(SourceEncodingTest, EveryEncodingAndLineEndGivesTheSameJokes) {
  struct Case {
    const char* name;
    Form form;
    bool mark;
    std::vector<std::string> options;
    std::string note;  // what the note on the encoding says; empty for none
  } cases[] = {
      {"UTF-8", Form::kUtf8, false, {}, ""},
      {"UTF-8 with a byte order mark", Form::kUtf8, true, {}, ""},
      {"UTF-16 LE with a byte order mark",
       Form::kUtf16Le,
       true,
       {},
       "read as UTF-16 LE, from its byte order mark"},
      {"UTF-16 BE with a byte order mark",
       Form::kUtf16Be,
       true,
       {},
       "read as UTF-16 BE, from its byte order mark"},
      {"UTF-16 LE without a mark",
       Form::kUtf16Le,
       false,
       {},
       "read as UTF-16 LE, from its NUL bytes in every other byte"},
      {"UTF-16 BE without a mark",
       Form::kUtf16Be,
       false,
       {},
       "read as UTF-16 BE, from its NUL bytes in every other byte"},
      {"UTF-16 BE given", Form::kUtf16Be, false, {"--from=utf-16be"}, ""},
      {"Windows code page 1252",
       Form::kLatin1,
       false,
       {},
       "read as Windows code page 1252, from what its bytes above 0x7F make of the text "
       "(\"Café\" on line 1, which code page 437 reads as \"CafΘ\")"},
      {"Latin-1 given", Form::kLatin1, false, {"--from=ISO-8859-1"}, ""},
      {"Latin-9 given", Form::kLatin1, false, {"--from", "latin9"}, ""},
      {"code page 437",
       Form::kCp437,
       false,
       {},
       "read as code page 437, from what its bytes above 0x7F make of the text (\"Café\" on "
       "line 1, which Windows code page 1252 reads as \"Caf‚\")"},
      {"code page 437 given", Form::kCp437, false, {"--from=CP437"}, ""},
  };
  for (const Case& c : cases) {
    for (const std::string line_end : {"\n", "\r\n", "\r"}) {
      const std::string name = std::string(c.name) + (line_end == "\n"   ? ", LF"
                                                      : line_end == "\r" ? ", CR"
                                                                         : ", CR LF");
      MemoryFileSystem files;
      files.files["jokes.txt"].bytes = encoded(c.form, line_end, c.mark);
      std::vector<std::string> args = {"import"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      args.push_back("jokes.txt");
      const AdminResult result = testing::run_admin_on(files, args);
      EXPECT_EQ(result.status, 0) << name << ":\n" << result.errors;
      EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, kList) << name << ":\n" << result.errors;
      if (c.note.empty()) {
        EXPECT_EQ(result.errors, "") << name;
      } else {
        EXPECT_NE(result.errors.find("jokes.txt: note: " + c.note), std::string::npos)
            << name << ":\n"
            << result.errors;
        EXPECT_NE(result.errors.find("give --from=ENCODING"), std::string::npos) << name;
      }
    }
  }
}

// Text that is not UTF-8 is read in the code page that makes the likelier
// text of it, judged by what each reading makes of the words around each
// byte above 0x7F; where two readings are as likely, nothing is written
// and --from is named.
TEST(SourceEncodingTest, CodePageIsToldFromWhatItsBytesMakeOfTheText) {
  struct Case {
    const char* name;
    std::string source;
    std::string list;  // the list written, or "" for none
    std::string told;  // a piece of standard error
  } cases[] = {
      {"apostrophes of Windows code page 1252",
       "Why don\x92t sysops sleep?\nThey\x92ve got carriers.\n",
       "Why don't sysops sleep?\r\nThey've got carriers.\r\n", "read as Windows code page 1252"},
      {"curly quotes, a euro and a degree sign of 1252",
       "\x93Quoted\x94 for 50\x80?\nAt 45\xB0"
       "C.\n",
       "\"Quoted\" for 50EUR?\r\nAt 45\xF8"
       "C.\r\n",
       "(\"“Quoted”\" on line 1"},
      {"Latin-1 letters after consonants",
       "Caf\xE9 cr\xE8me?\nBr\xFBl\xE9"
       "e.\n",
       "Caf\x82 cr\x8Ame?\r\nBr\x96l\x82"
       "e.\r\n",
       "read as Windows code page 1252"},
      {"code page 437 letters and frames", "Caf\x82 \xC9\xCD\xBB\nf\x81r \x84pfel\n",
       "Caf\x82 \xC9\xCD\xBB\r\nf\x81r \x84pfel\r\n", "read as code page 437"},
      {"code page 437 art without a letter", "\xB0\xB1\xB2\xDB\xDB\nx \xC4\xC4\xC4 y\n",
       "\xB0\xB1\xB2\xDB\xDB\r\nx \xC4\xC4\xC4 y\r\n", "read as code page 437"},
      {"the euro of ISO-8859-15", "For 50 \xA4?\nA c\xBDur.\n", "For 50 EUR?\r\nA coeur.\r\n",
       "read as ISO-8859-15 (Latin-9)"},
      // Latin-2 reads the same bytes as letters of the same kind.
      {"Esperanto in ISO-8859-3",
       "\xB6oro \xE6"
       "e \xBC"
       "a\xFD"
       "do?\nJes.\n",
       "", "or --from=ISO-8859-3 to say which it is"},
      {"Russian in KOI8-R", "\xD0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2?\nDa.\n",
       "privet mir?\r\nDa.\r\n", "read as KOI8-R"},
      {"a letter that reads as a letter either way",
       "Stra\xE1"
       "e?\nYes.\n",
       "",
       "jokes.txt: error: its bytes above 0x7F read as likely in code page 437 as in Windows "
       "code page 1252 (\"Straße?\" on line 1 or \"Straáe?\"): give --from=CP437 or "
       "--from=CP1252 to say which it is"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem files;
    files.files["jokes.txt"].bytes = c.source;
    const AdminResult result = testing::run_admin_on(files, {"import", "jokes.txt"});
    EXPECT_NE(result.errors.find(c.told), std::string::npos) << c.name << ":\n" << result.errors;
    if (c.list.empty()) {
      EXPECT_EQ(files.files.count("GAGWIRE.DAT"), 0u) << c.name;
      EXPECT_EQ(result.status, 1) << c.name;
      continue;
    }
    EXPECT_EQ(result.status, 0) << c.name << ":\n" << result.errors;
    EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, c.list + "JuM BoTaRi\r\n") << c.name;
  }
}

// The import's code page 437 and the screen's are one table.
TEST(SourceEncodingTest, CodePage437IsTheScreens) {
  for (int byte = 0x80; byte < 0x100; ++byte) {
    EXPECT_EQ(admin::cp437_page().character(static_cast<unsigned char>(byte)),
              cp437_code_point(static_cast<std::uint8_t>(byte)))
        << byte;
  }
}

TEST(SourceEncodingTest, GivenEncodingOverridesTheGuessAndUnknownNamesAreRefused) {
  MemoryFileSystem files;
  // Curly quotes of code page 1252 that would read as code page 437's ô
  // and ö.
  files.files["quotes.txt"].bytes = "\x93Hi\x94 she said.\nBye.\n";
  AdminResult as1252 = testing::run_admin_on(files, {"import", "--from=cp1252", "quotes.txt"});
  EXPECT_EQ(as1252.status, 0) << as1252.errors;
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, "\"Hi\" she said.\r\nBye.\r\nJuM BoTaRi\r\n");
  AdminResult as437 = testing::run_admin_on(files, {"import", "--from=CP437", "quotes.txt"});
  EXPECT_EQ(as437.status, 0) << as437.errors;
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, "\x93Hi\x94 she said.\r\nBye.\r\nJuM BoTaRi\r\n");

  // Esperanto as Debian ships it, which Latin-2 reads as well.
  files.files["eo.txt"].bytes =
      "\xB6oro \xE6"
      "e \xBC"
      "a\xFD"
      "do?\nJes.\n";
  AdminResult latin3 = testing::run_admin_on(files, {"import", "--from=iso_8859-3", "eo.txt"});
  EXPECT_EQ(latin3.status, 0) << latin3.errors;
  EXPECT_EQ(files.files["GAGWIRE.DAT"].bytes, "horo ce jaudo?\r\nJes.\r\nJuM BoTaRi\r\n");

  AdminResult unknown = testing::run_admin_on(files, {"import", "--from=EBCDIC", "quotes.txt"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.errors.find("invalid argument 'EBCDIC' for '--from'\nValid arguments are: "
                                "UTF-8, UTF-16, UTF-16LE, UTF-16BE, CP437, CP1252, ISO-8859-1, "
                                "ISO-8859-2, ISO-8859-3,"),
            std::string::npos)
      << unknown.errors;
}

}  // namespace
}  // namespace gagwire
