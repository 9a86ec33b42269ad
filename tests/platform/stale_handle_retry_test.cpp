// A whole run in memory whose host reports stale handles, as a mount of a
// board directory shared between machines does for a file that another
// machine has just replaced: the run opens the file again and ends as if
// nothing had happened, or, where the handle stays stale or the file is no
// longer the one read, fails as the table says, the files whole.

#include "platform/stale_handle_retry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/file_system_view.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"
#include "textio/failure_report.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

using testing::call_name;
using testing::MemoryFileSystem;
using Call = MemoryFileSystem::Call;

constexpr char kJokes[] =
    "one A\r\none B\r\ntwo A\r\ntwo B\r\nthree A\r\nthree B\r\nJuM BoTaRi\r\n";
// A joke whose display file takes two blocks, so that the second one is
// written after the first has reached the file.
const std::string kLongJoke = "long " + std::string(600, 'A') + "\r\nlong B\r\nJuM BoTaRi\r\n";
const std::string kOldDisplay(1000, 'x');

// One run of the program on the in-memory files through the board's views,
// the retry among them, to its very end; `wait` is what each try waits.
struct RetriedRun : testing::MemoryRun {
  explicit RetriedRun(const std::string& counter, const std::string& jokes = kJokes) {
    fs.files["GAGWIRE.CNT"].bytes = counter;
    fs.files["GAGWIRE.DAT"].bytes = jokes;
    fs.files["GAGWIRE.PCB"].bytes = kOldDisplay;
  }

  void go(
      const std::string& command_line, StaleHandleRetry::Pause wait = [](auto) {}) {
    pause = std::move(wait);
    MemoryRun::go(command_line);
  }

  const std::string& counter() { return fs.files["GAGWIRE.CNT"].bytes; }
  const std::string& display_file() { return fs.files["GAGWIRE.PCB"].bytes; }
};

TEST(StaleHandleRetryTest, AStaleHandleAnywhereLeavesTheRunAsIfThereWasNone) {
  const struct {
    const char* name;
    const char* command_line;
    const char* counter;
    std::string jokes;
  } scenarios[] = {
      {"normal run", "", " 2 \r\n", kJokes},
      {"no-board run", "/NOBBS", " 2 \r\n", kJokes},
      {"reset run", "/R", " 2 \r\n", kJokes},
      {"restart", "", " 4 \r\n", kJokes},
      {"display file of two blocks", "", " 1 \r\n", kLongJoke},
  };
  const Call calls[] = {Call::kOpenForReading, Call::kOpenForWriting, Call::kRead,
                        Call::kWrite,          Call::kTruncate,       Call::kClose};
  for (const auto& scenario : scenarios) {
    RetriedRun clean(scenario.counter, scenario.jokes);
    clean.go(scenario.command_line);
    ASSERT_EQ(clean.status, kExitSuccess) << scenario.name;
    for (Call call : calls) {
      for (int nth = 1; nth <= clean.fs.calls(call); ++nth) {
        // Once, and as often as a view a second old meets it on GlusterFS.
        for (int times : {1, 3}) {
          const std::string label = std::string(scenario.name) + ", " + call_name(call) + " #" +
                                    std::to_string(nth) + ", " + std::to_string(times) + "x";
          RetriedRun run(scenario.counter, scenario.jokes);
          for (int again = 0; again < times; ++again)
            run.fs.fail(call, nth + again, ErrorCause::kStaleHandle);
          run.go(scenario.command_line);
          EXPECT_EQ(run.status, kExitSuccess) << label << ": " << run.output.written;
          EXPECT_EQ(run.output.written, "") << label;
          EXPECT_EQ(run.counter(), clean.counter()) << label;
          EXPECT_EQ(run.display_file(), clean.display_file()) << label;
          EXPECT_EQ(run.fs.open_handles(), 0) << label;
        }
      }
    }
  }
}

TEST(StaleHandleRetryTest, AHandleThatStaysStaleFailsAsADeviceErrorAndKeepsTheFiles) {
  const struct {
    Call call;
    const char* counter_after;  // the counter as the failure leaves it
  } cases[] = {
      {Call::kOpenForReading, " 2 \r\n"},  // the counter is never read
      {Call::kRead, " 2 \r\n"},
      {Call::kOpenForWriting, " 2 \r\n"},  // read, but never written
      {Call::kWrite, " 2 \r\n"},
      {Call::kClose, " 2 \r\n"},  // the counter's first close is its read
  };
  for (const auto& c : cases) {
    RetriedRun run(" 2 \r\n");
    for (int nth = 1; nth <= 40; ++nth) run.fs.fail(c.call, nth, ErrorCause::kStaleHandle);
    run.go("");
    EXPECT_EQ(run.status, kExitFailure) << call_name(c.call);
    EXPECT_NE(run.output.written.find(std::string(failure_message(kDeviceIoError)) + " in module"),
              std::string::npos)
        << call_name(c.call) << ": " << run.output.written;
    EXPECT_EQ(run.counter(), c.counter_after) << call_name(c.call);
    EXPECT_EQ(run.display_file(), kOldDisplay) << call_name(c.call);
    EXPECT_EQ(run.fs.open_handles(), 0) << call_name(c.call);
  }
}

// The files of a host that tells each file's identity, as a local disk's
// does: the list's, and another one for any other name, or for the list
// once `replaced`.
class NamedFiles final : public FileSystemView {
 public:
  explicit NamedFiles(FileSystem& files) : FileSystemView(files) {}
  OpenResult open_for_reading(const std::string& name) override {
    OpenResult opened = files().open_for_reading(name);
    const FileIdentity identity{1, name == "GAGWIRE.DAT" && !replaced ? 1u : 2u};
    if (opened.file) opened.file = std::make_unique<Named>(std::move(opened.file), identity);
    return opened;
  }
  bool replaced = false;

 private:
  class Named final : public HostFileView {
   public:
    Named(std::unique_ptr<HostFile> file, FileIdentity identity)
        : HostFileView(std::move(file)), identity_(identity) {}
    std::optional<FileIdentity> identity() override { return identity_; }

   private:
    FileIdentity identity_;
  };
};

// A list longer than one block of reading, whose second block meets a stale
// handle while the list is replaced (by a sysop who did not wait for the
// lock): what was read of the first block came from the old list, so the
// run cannot go on from there and fails instead of mixing the two. A host
// that names its files proves the list the same by its identity, one that
// does not by its bytes.
TEST(StaleHandleRetryTest, AFileNotProvedTheSameWhenOpenedAgainIsAFailure) {
  std::string long_list;
  int jokes = 0;
  for (; long_list.size() < TextFile::kInputBlock + 30'000; ++jokes)
    long_list += "A joke that goes on\r\nand on\r\n";
  const std::string list = long_list + "JuM BoTaRi\r\n";
  // The last joke, which lies in the second block.
  const std::string counter = " " + std::to_string(jokes) + " \r\n";
  enum class Then { kKept, kOtherBytes, kCopy, kCut };
  const struct {
    const char* name;
    bool named;  // the host tells each file's identity
    Then then;   // what becomes of the list while the run pauses
    bool carried_on;
  } cases[] = {
      {"the same list", false, Then::kKept, true},
      {"another list", false, Then::kOtherBytes, false},
      {"the same list, named", true, Then::kKept, true},
      {"the same list cut short, named", true, Then::kCut, false},
      {"a copy of the list, named", true, Then::kCopy, false},
  };
  for (const auto& c : cases) {
    RetriedRun run(counter, list);
    // Read 1 is the counter's, reads 2 and 3 the list's two blocks.
    run.fs.fail(Call::kRead, 3, ErrorCause::kStaleHandle);
    NamedFiles named(run.fs);
    StaleHandleRetry retrying(c.named ? static_cast<FileSystem&>(named) : run.fs, [&](auto) {
      std::string& bytes = run.fs.files["GAGWIRE.DAT"].bytes;
      if (c.then == Then::kOtherBytes) bytes = "Another\r\nlist\r\n" + list;
      if (c.then == Then::kCut) bytes.resize(1000);
      named.replaced = c.then == Then::kCopy;
    });
    run.go_through(retrying, "");
    EXPECT_EQ(run.status, c.carried_on ? kExitSuccess : kExitFailure)
        << c.name << ": " << run.output.written;
    if (!c.carried_on) {
      EXPECT_NE(
          run.output.written.find(std::string(failure_message(kDeviceIoError)) + " in module"),
          std::string::npos)
          << c.name << ": " << run.output.written;
    }
    EXPECT_EQ(run.display_file() == kOldDisplay, !c.carried_on) << c.name;
    EXPECT_EQ(run.fs.open_handles(), 0) << c.name;
  }
}

// The files as `files` has them, with a count of how each was opened for
// writing.
class CountedOpens final : public FileSystemView {
 public:
  explicit CountedOpens(FileSystem& files) : FileSystemView(files) {}
  OpenResult open_for_writing(const std::string& name) override {
    ++writing;
    return files().open_for_writing(name);
  }
  OpenResult open_for_replacing(const std::string& name) override {
    ++replacing;
    return files().open_for_replacing(name);
  }
  int writing = 0;
  int replacing = 0;
};

TEST(StaleHandleRetryTest, AFileToBeReplacedWholeIsOpenedAgainToBeReplacedWhole) {
  // The companion's list, which is never written in place: a stale handle
  // met while it is written must not open it again as a file that may be.
  const Call calls[] = {Call::kWrite, Call::kClose};
  for (Call call : calls) {
    MemoryFileSystem fs;
    fs.files["GAGWIRE.DAT"].bytes = "old list\r\n";
    fs.fail(call, 1, ErrorCause::kStaleHandle);
    CountedOpens counted(fs);
    StaleHandleRetry retrying(counted, [](auto) {});
    OpenResult opened = retrying.open_for_replacing("GAGWIRE.DAT");
    ASSERT_TRUE(opened.file) << call_name(call);
    const std::string list = "Q\r\nA\r\nJuM BoTaRi\r\n";
    ASSERT_EQ(opened.file->write_at(0, list.data(), list.size()).count, list.size())
        << call_name(call);
    EXPECT_FALSE(opened.file->close()) << call_name(call);
    EXPECT_EQ(counted.replacing, 2) << call_name(call);
    EXPECT_EQ(counted.writing, 0) << call_name(call);
    EXPECT_EQ(fs.files["GAGWIRE.DAT"].bytes, list) << call_name(call);
    EXPECT_EQ(fs.open_handles(), 0) << call_name(call);
  }
}

}  // namespace
}  // namespace gagwire
