// gagwire-admin render: the display file a run wrote, in each format to a
// file of its own; the text that preview shows; what it refuses and how
// it fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/cp437.h"
#include "tests/support/admin_run.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

using testing::AdminResult;
using testing::MemoryFileSystem;

constexpr std::size_t kRecordSize = 128;

// The board after a normal run of `first` and `second`, as the run leaves
// it.
MemoryFileSystem board_after_run(const std::string& first, const std::string& second) {
  testing::MemoryRun run;
  run.fs = testing::memory_board(first, second);
  run.go("");
  return std::move(run.fs);
}

// Display files that each show a way the cells can go wrong.
std::vector<std::pair<std::string, std::string>> display_files() {
  std::string every_colour;
  for (int colour = 0; colour < 256; ++colour) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    every_colour += std::string("@X") + kHex[colour >> 4] + kHex[colour & 15] + "x\xDB ";
    if (colour % 16 == 15) every_colour += "\r\n";
  }
  std::string every_byte;
  for (int code = 1; code < 256; ++code)
    if (code != '\r' && code != 0x1A) every_byte += static_cast<char>(code);
  return {
      {"the run's own", board_after_run("   Why?   ", "\tBecause.  ").files["GAGWIRE.PCB"].bytes},
      {"every colour", every_colour},
      {"every byte, tabs and a long line", every_byte + "\r\n\t|12\t@X1Fend\r\n"},
  };
}

TEST(RenderCommandTest, TextIsWhatPreviewShows) {
  for (const auto& [name, display_file] : display_files()) {
    MemoryFileSystem files;
    files.files["GAGWIRE.PCB"].bytes = display_file;
    const AdminResult preview = testing::run_admin_on(files, {"preview", "--color=never"});
    ASSERT_EQ(preview.status, 0) << name << ": " << preview.errors;
    const AdminResult utf8 =
        testing::run_admin_on(files, {"render", "--text=-", "--encoding=UTF-8"});
    EXPECT_EQ(utf8.status, 0) << name << ": " << utf8.errors;
    EXPECT_EQ(utf8.output, preview.output) << name;
    // The same in the board's own bytes and line ends.
    const AdminResult cp437 = testing::run_admin_on(files, {"render", "--text=-"});
    std::string shown;
    for (std::size_t i = 0; i < cp437.output.size(); ++i) {
      if (cp437.output.compare(i, 2, "\r\n") == 0) {
        shown += '\n';
        ++i;
      } else {
        shown += cp437_utf8(static_cast<std::uint8_t>(cp437.output[i]));
      }
    }
    EXPECT_EQ(shown, preview.output) << name;
  }
}

TEST(RenderCommandTest, EachFormatToAFileOfItsOwn) {
  MemoryFileSystem files = board_after_run("Why?", "Because.");
  files.files["GAGWIRE.ANS"].bytes = "an older joke";
  const AdminResult result = testing::run_admin_on(
      files, {"render", "--ansi=GAGWIRE.ANS", "--text=out/joke.txt", "--html=joke.html",
              "--pipe=joke.pip", "--ctrl-a=joke.msg", "--title=Café jokes", "--ice-colours"});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "");

  const std::string& art = files.files["GAGWIRE.ANS"].bytes;
  ASSERT_GT(art.size(), kRecordSize);
  const std::string record = art.substr(art.size() - kRecordSize);
  EXPECT_EQ(record.substr(0, 7 + 35), "SAUCE00Caf\x82 jokes" + std::string(25, ' '));
  EXPECT_EQ(record[105], 1) << "iCE colours";
  EXPECT_NE(art.find("\x1b[0;1;33;44m\xDA"), std::string::npos) << art;

  EXPECT_EQ(files.files["out/joke.txt"].bytes.find("@X"), std::string::npos);
  EXPECT_NE(files.files["out/joke.txt"].bytes.find("\r\nWhy?\r\nBecause.\r\n"), std::string::npos);
  const std::string& page = files.files["joke.html"].bytes;
  EXPECT_NE(page.find("<title>Café jokes</title>"), std::string::npos) << page;
  EXPECT_NE(page.find("gagwire-fg10 gagwire-bg0\">Why?<"), std::string::npos) << page;
  EXPECT_NE(files.files["joke.pip"].bytes.find("|10|16Why?\r\n|14Because."), std::string::npos);
  EXPECT_NE(files.files["joke.msg"].bytes.find("\x01G\x01"
                                               "0Why?\r\n\x01YBecause."),
            std::string::npos);

  // A page's title need not fit the art's record.
  const AdminResult arrows = testing::run_admin_on(
      files, {"render", "--html=-", "--title=\xE2\x86\x92 " + std::string(40, 'x')});
  EXPECT_EQ(arrows.status, 0) << arrows.errors;
  EXPECT_NE(arrows.output.find("<title>\xE2\x86\x92 " + std::string(40, 'x') + "</title>"),
            std::string::npos);

  // The default title is the display file's heading.
  const AdminResult plain = testing::run_admin_on(files, {"render", "--ansi=-"});
  EXPECT_EQ(plain.output.substr(plain.output.size() - kRecordSize, 7 + 33),
            "SAUCE00GagWIRE - PCBoard Joke of the day");
  EXPECT_EQ(plain.output[plain.output.size() - kRecordSize + 105], 0) << "no iCE colours";
}

TEST(RenderCommandTest, RefusesWhatItCannotWrite) {
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"render"},
       "no format asked for: name a file with --ansi, --text, --html, --pipe or --ctrl-a"},
      {{"render", "--ansi=-", "--html=-"}, "only one format can go to standard output"},
      {{"render", "--text=a", "--encoding=latin1"},
       "invalid argument 'latin1' for '--encoding'\nValid arguments are: 'CP437', 'UTF-8'"},
      {{"render", "--ansi=a", "--title=" + std::string(36, 'x')},
       "the text of '--title' is 36 characters long; the art's record holds 35"},
      {{"render", "--ansi=a", "--author=\xE4\xB8\xAD me"},
       "the text of '--author' holds U+4E2D, which code page 437 lacks"},
      {{"render", "--ansi=a", "--group=\xFF"}, "the text of '--group' is not UTF-8"},
      {{"render", "--html=a", "--title=\xE9t\xE9"}, "the text of '--title' is not UTF-8"},
      {{"render", "--ansi=a", "GAGWIRE.PCB", "more"}, "unexpected argument 'more'"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.files["GAGWIRE.PCB"].bytes = "@X07Hi\r\n";
    const AdminResult result = testing::run_admin_on(files, c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.errors, std::string("gagwire-admin: ") + c.message +
                                 "\nTry 'gagwire-admin render --help' for more information.\n");
    EXPECT_EQ(files.files.size(), 1u) << c.message << ": nothing written";
  }
}

TEST(RenderCommandTest, FailuresWriteNothingHalfDone) {
  // A display file that cannot be read, or not to its end, is no joke of
  // the day: nothing is written.
  MemoryFileSystem missing;
  const AdminResult no_file = testing::run_admin_on(missing, {"render", "--text=joke.txt"});
  EXPECT_EQ(no_file.status, 1);
  EXPECT_TRUE(no_file.errors.starts_with("gagwire-admin: GAGWIRE.PCB: cannot open it: "))
      << no_file.errors;
  EXPECT_TRUE(no_file.errors.ends_with("; nothing was written\n")) << no_file.errors;
  EXPECT_FALSE(missing.files.count("joke.txt"));

  // Longer than the block a read takes, so that a second read is made: the
  // board's views release a file at the read that takes its last bytes.
  MemoryFileSystem broken;
  for (std::size_t size = 0; size <= TextFile::kInputBlock; size += 32)
    broken.files["GAGWIRE.PCB"].bytes += std::string(30, 'x') + "\r\n";
  broken.fail(MemoryFileSystem::Call::kRead, 2, ErrorCause::kMediaError);
  const AdminResult cut = testing::run_admin_on(broken, {"render", "--text=joke.txt"});
  EXPECT_EQ(cut.status, 1);
  EXPECT_TRUE(cut.errors.starts_with("gagwire-admin: GAGWIRE.PCB: cannot read it to its end: "))
      << cut.errors;
  EXPECT_FALSE(broken.files.count("joke.txt"));

  // A file that cannot be written is named and left as it was; the others
  // are still written.
  MemoryFileSystem full;
  full.files["GAGWIRE.PCB"] = board_after_run("Why?", "Because.").files["GAGWIRE.PCB"];
  full.files["joke.ans"].bytes = "yesterday's";
  full.fail(MemoryFileSystem::Call::kWrite, 1, ErrorCause::kMediumFull);
  const AdminResult one_failed =
      testing::run_admin_on(full, {"render", "--ansi=joke.ans", "--text=joke.txt"});
  EXPECT_EQ(one_failed.status, 1);
  EXPECT_TRUE(one_failed.errors.starts_with("gagwire-admin: joke.ans: ")) << one_failed.errors;
  EXPECT_EQ(full.files["joke.ans"].bytes, "yesterday's");
  EXPECT_NE(full.files["joke.txt"].bytes.find("Because."), std::string::npos);
}

}  // namespace
}  // namespace gagwire
