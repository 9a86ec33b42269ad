// gagwire-admin import over every fortune file that Debian's fortune
// packages install, in English, German, Spanish, Italian, Russian and
// Esperanto: real collections with bells, backspace overstrike, art, verse
// and tables. None fails whole, every list written checks clean with
// --strict, and the summary of each file is printed, so that a run of the
// test tells what each file gives. The same texts saved by iconv in each
// encoding a sysop meets give the same jokes, and every character that
// iconv's transliteration to code page 437 has a form for has one here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "admin/encoding/cp437_encoding.h"
#include "admin/encoding/utf8.h"
#include "platform/utf8_encoding.h"
#include "tests/support/admin_run.h"
#include "tests/support/child_process.h"
#include "tests/support/import_in_pieces.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;

constexpr char kFortunes[] = "/usr/share/games/fortunes";

// The lines of `errors` that report errors, which no file may give: one
// without any entry that fits says so with "no joke to write" alone.
std::string error_lines(const std::string& errors) {
  std::istringstream lines(errors);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": error: ") != std::string::npos) found += line + "\n";
    if (line.find(": ") != std::string::npos && line.find(": note: ") == std::string::npos &&
        line.find(": warning: ") == std::string::npos &&
        line.find("no joke to write") == std::string::npos) {
      found += line + "\n";
    }
  }
  return found;
}

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files of the fortune folder and of its language folders that are
// no links, with the name relative to the folder: the fortune files, and
// with `indexes` the .dat index of each instead. The .u8 names are links
// to the files themselves.
std::vector<std::string> fortune_files(bool indexes) {
  std::vector<std::string> found;
  std::error_code error;
  std::vector<std::filesystem::path> folders = {kFortunes};
  for (const auto& entry : std::filesystem::directory_iterator(kFortunes, error)) {
    if (entry.is_directory() && !entry.is_symlink()) folders.push_back(entry.path());
  }
  for (const std::filesystem::path& folder : folders) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::filesystem::path& path = entry.path();
      if (entry.is_symlink() || !entry.is_regular_file() || path.extension() == ".u8") continue;
      if ((path.extension() == ".dat") != indexes) continue;
      found.push_back(std::filesystem::relative(path, kFortunes).string());
    }
  }
  return found;
}

bool have_fortunes() {
  std::error_code error;
  return std::filesystem::is_directory(kFortunes, error);
}

TEST(FortuneFilesTest, EveryFileImportsAndItsListChecksClean) {
  if (!have_fortunes()) {
    GTEST_SKIP() << "SKIP: " << kFortunes << " is missing (install the fortune packages)";
  }
  int files_read = 0;
  for (const std::string& name : fortune_files(false)) {
    MemoryFileSystem files;
    files.files[name].bytes = file_bytes(std::filesystem::path(kFortunes) / name);
    ++files_read;

    const AdminResult imported = testing::run_admin_on(files, {"import", "-v", name});
    EXPECT_EQ(error_lines(imported.errors), "") << name;
    std::cout << imported.output;
    if (imported.status != 0) {
      // Only a file that has nothing to give may write nothing.
      EXPECT_NE(imported.output.find(": 0 taken"), std::string::npos) << name << ":\n"
                                                                      << imported.errors;
      continue;
    }
    files.files["GAGWIRE.CNT"].bytes = " 1 \r\n";
    const AdminResult checked = testing::run_admin_on(files, {"check", "--strict", "GAGWIRE.DAT"});
    EXPECT_EQ(checked.status, 0) << name << ":\n" << checked.errors;
    EXPECT_EQ(checked.errors, "") << name;
  }
  EXPECT_GT(files_read, 0) << "no fortune file in " << kFortunes;
}

// Each file read in small pieces on worker threads gives what it gives
// read whole on one thread.
TEST(FortuneFilesTest, PiecesGiveWhatTheWholeFileGives) {
  if (!have_fortunes()) GTEST_SKIP() << "SKIP: " << kFortunes << " is missing";
  int cut = 0;
  for (const std::string& name : fortune_files(false)) {
    const std::string bytes = file_bytes(std::filesystem::path(kFortunes) / name);
    const testing::ImportedInPieces whole = testing::import_in_pieces(
        bytes, admin::SourceFormat::kAuto, false, std::size_t{1} << 30, 0);
    const testing::ImportedInPieces pieces =
        testing::import_in_pieces(bytes, admin::SourceFormat::kAuto, false, 4093, 3);
    cut += pieces.parts > 1;
    EXPECT_EQ(pieces.told, whole.told) << name;
    EXPECT_EQ(pieces.summary, whole.summary) << name;
    EXPECT_EQ(pieces.list, whole.list) << name;
  }
  EXPECT_GT(cut, 0);
}

// Each index is refused as no text, naming the fortune file it indexes.
TEST(FortuneFilesTest, IndexFilesAreRefusedNamingTheirFortuneFile) {
  if (!have_fortunes()) GTEST_SKIP() << "SKIP: " << kFortunes << " is missing";
  for (const std::string& name : fortune_files(true)) {
    MemoryFileSystem files;
    files.files[name].bytes = file_bytes(std::filesystem::path(kFortunes) / name);
    const AdminResult imported = testing::run_admin_on(files, {"import", name});
    EXPECT_EQ(imported.status, 1) << name;
    EXPECT_NE(imported.errors.find("import the fortune file beside it, " +
                                   name.substr(0, name.size() - 4) + ", instead"),
              std::string::npos)
        << name << ":\n"
        << imported.errors;
    EXPECT_EQ(files.files.count("GAGWIRE.DAT"), 0u) << name;
  }
}

// What iconv makes of `bytes` from `from` to `to`, in the locale
// `locale`; nothing when it fails.
std::optional<std::string> iconv(const std::string& bytes, const std::string& from,
                                 const std::string& to, const std::string& locale = "C.UTF-8") {
  testing::TempDir dir;
  dir.write("in", bytes);
  const std::string command = "LC_ALL=" + locale + " iconv -f " + from + " -t " + to + " " +
                              dir.file("in") + " > " + dir.file("out") + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  return dir.read("out");
}

// `text` as a Windows editor types it: an apostrophe between two letters
// curly, and double quotes curly at the edges of words.
std::string typographic(const std::string& text) {
  std::string out;
  const auto letter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool before = i > 0 && letter(text[i - 1]);
    const bool after = i + 1 < text.size() && letter(text[i + 1]);
    if (c == '\'' && before && after) {
      out += "\u2019";
    } else if (c == '"' && after && !before) {
      out += "\u201C";
    } else if (c == '"' && before && !after) {
      out += "\u201D";
    } else {
      out += c;
    }
  }
  return out;
}

struct Imported {
  int status;
  std::string list;
  std::string summary;  // the source's line, without its name
  std::string errors;
};

Imported import_bytes(const std::string& bytes, const std::vector<std::string>& options) {
  MemoryFileSystem files;
  files.files["source"].bytes = bytes;
  std::vector<std::string> args = {"import"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("source");
  const AdminResult result = testing::run_admin_on(files, args);
  const std::string line = result.output.substr(0, result.output.find('\n'));
  return {result.status, files.files["GAGWIRE.DAT"].bytes, line, result.errors};
}

// A fortune file saved by iconv in an encoding gives the jokes that the
// same text gives in UTF-8, as iconv reads it back: the encoding is told
// from the bytes or given, and each byte decodes as iconv decodes it.
TEST(FortuneFilesTest, EachEncodingGivesTheJokesOfItsText) {
  if (!have_fortunes() || testing::find_program("iconv").empty()) {
    GTEST_SKIP() << "SKIP: the fortune packages or iconv are missing";
  }
  struct Case {
    const char* file;
    const char* encoding;
    std::vector<std::string> options;
    const char* note;  // what the note on the encoding says; "" for none
    bool curly = false;
  } cases[] = {
      {"computers", "CP1252", {}, "read as Windows code page 1252", true},
      {"food", "CP1252", {}, "read as Windows code page 1252", true},
      {"computers", "ISO-8859-15", {"--from=latin9"}, "", true},
      {"computers", "UTF-16", {}, "read as UTF-16 LE, from its byte order mark", true},
      {"computers", "UTF-16BE", {}, "read as UTF-16 BE, from its NUL bytes", true},
      {"de/anekdoten", "ISO-8859-1", {}, "read as Windows code page 1252"},
      {"de/anekdoten", "CP437", {}, "read as code page 437"},
      {"de/anekdoten", "CP850", {"--from=IBM850"}, ""},
      {"de/anekdoten", "ISO-8859-15", {}, "read as Windows code page 1252"},
      {"es/amistad.fortunes", "CP1252", {}, "read as Windows code page 1252"},
      {"es/amistad.fortunes", "CP437", {}, "read as code page 437"},
      {"es/famosos.fortunes", "ISO-8859-1", {}, "read as Windows code page 1252"},
      {"es/refranes.fortunes", "CP850", {}, "read as code page 850"},
      {"eo/proverbaro", "ISO-8859-3", {"--from=ISO-8859-3"}, ""},
      {"ru/2001.03", "KOI8-R", {}, "read as KOI8-R"},
      {"ru/2001.03", "CP1251", {}, "read as Windows code page 1251"},
      {"ru/2001.03", "CP866", {}, "read as code page 866"},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.file) + " in " + c.encoding;
    const std::filesystem::path path = std::filesystem::path(kFortunes) / c.file;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
      std::cout << "SKIP: " << path << " is missing\n";
      continue;
    }
    std::string text = file_bytes(path);
    if (c.curly) text = typographic(text);
    const std::optional<std::string> saved =
        iconv(text, "UTF-8", std::string(c.encoding) + "//TRANSLIT");
    ASSERT_TRUE(saved) << name;
    const std::optional<std::string> read_back = iconv(*saved, c.encoding, "UTF-8");
    ASSERT_TRUE(read_back) << name;

    const Imported from_utf8 = import_bytes(*read_back, {});
    const Imported imported = import_bytes(*saved, c.options);
    EXPECT_EQ(imported.status, 0) << name << ":\n" << imported.errors;
    EXPECT_EQ(imported.summary, from_utf8.summary) << name;
    EXPECT_TRUE(imported.list == from_utf8.list) << name;
    if (*c.note) {
      EXPECT_NE(imported.errors.find("source: note: " + std::string(c.note)), std::string::npos)
          << name << ":\n"
          << imported.errors.substr(0, 400);
    }
  }
}

// The characters of the fortune files that code page 437 lacks: each that
// iconv transliterates, in the C locale or the C.UTF-8 one, has a plain
// form here too.
TEST(FortuneFilesTest, EveryCharacterIconvTransliteratesHasAPlainForm) {
  if (!have_fortunes() || testing::find_program("iconv").empty()) {
    GTEST_SKIP() << "SKIP: the fortune packages or iconv are missing";
  }
  std::set<char32_t> characters;
  for (const std::string& name : fortune_files(false)) {
    const std::string bytes = file_bytes(std::filesystem::path(kFortunes) / name);
    if (!admin::is_utf8(bytes)) continue;
    for (std::string_view rest = bytes; !rest.empty();) {
      const admin::Utf8Char next = *admin::decode_utf8(rest);
      if (next.code >= 0xA0 && !admin::in_cp437(next.code)) characters.insert(next.code);
      rest.remove_prefix(next.length);
    }
  }
  ASSERT_FALSE(characters.empty());
  std::string lines;
  for (char32_t code : characters) lines += encode_utf8(code) + "\n";
  int iconv_forms = 0;
  for (const char* locale : {"C", "C.UTF-8"}) {
    const std::optional<std::string> forms = iconv(lines, "UTF-8", "CP437//TRANSLIT", locale);
    ASSERT_TRUE(forms) << locale;
    std::istringstream in(*forms);
    for (char32_t code : characters) {
      std::string form;
      std::getline(in, form);
      if (form.find('?') != std::string::npos) continue;
      ++iconv_forms;
      EXPECT_TRUE(admin::cp437_form(code).has_value())
          << admin::code_point_name(code) << " is \"" << form << "\" to iconv in " << locale;
    }
  }
  std::cout << characters.size() << " characters without a byte in code page 437, " << iconv_forms
            << " plain forms from iconv in two locales\n";
}

}  // namespace
}  // namespace gagwire
