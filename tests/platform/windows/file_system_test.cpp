// The Windows file system on real files under the conditions wine can make
// for real: a missing file or directory, a directory in a file's place, a
// file another program holds open without sharing, the board reading the
// display file while a run replaces it, and the run lock. Wine enforces no
// byte-range lock on ReadFile, and run as root it lets a read-only file be
// written: those rows, like the device errors, are checked code by code in
// windows_error_test.cpp.

#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/run_sites.h"
#include "platform/windows/win32.h"
#include "platform/windows/windows_error.h"
#include "tests/support/expected_output.h"
#include "tests/support/sample_board.h"
#include "tests/support/windows/program_process.h"
#include "tests/support/windows/scratch_directory.h"
#include "textio/run_error.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

using testing::ScratchDirectory;

constexpr Site kTestSite{Module::kGagwire, 0x0001};
constexpr const char* kJokes = testing::kTwoJokes;

// A handle of the test's own on a file of the scratch directory, as
// another program of the board would hold it.
class HeldFile {
 public:
  HeldFile(const std::string& name, DWORD access, DWORD share) {
    handle_ = CreateFileA(name.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << name << ": error " << GetLastError();
  }
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  HANDLE handle() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The failure number that reading the first line of `name`, or writing a
// line to it, raises; 0 when it succeeds.
std::uint16_t failure_reading(const std::string& name) {
  HostFileSystem host;
  TextFile files(host);
  try {
    files.open_input(name, 1, kTestSite);
    files.read_line(1, kTestSite);
    files.close(1, kTestSite);
  } catch (const RunError& error) {
    return error.number;
  }
  return 0;
}

std::uint16_t failure_writing(const std::string& name) {
  HostFileSystem host;
  TextFile files(host);
  try {
    files.open_output(name, 1, kTestSite);
    files.print_line(1, "written", kTestSite);
    files.close(1, kTestSite);
  } catch (const RunError& error) {
    return error.number;
  }
  return 0;
}

TEST(WindowsFileSystemTest, RealRefusalsGiveTheirFailures) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  CreateDirectoryW(L"GAGWIRE.PCB", nullptr);  // a directory in a file's place

  const struct {
    const char* name;
    std::uint16_t reading;
    std::uint16_t writing;
  } cases[] = {
      {"MISSING.CNT", kFileNotFound, 0},
      // ERROR_PATH_NOT_FOUND: creating fails for a reason other than access.
      {"NODIR\\GAGWIRE.CNT", kFileNotFound, kTooManyFiles},
      {"GAGWIRE.PCB", kPathFileAccessError, kPathFileAccessError},
      {"gagwire.cnt", 0, 0},  // names are the same in either case
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failure_reading(c.name), c.reading) << "reading " << c.name;
    EXPECT_EQ(failure_writing(c.name), c.writing) << "writing " << c.name;
  }
  // Windows refuses the directory as it would a file without the right to
  // it; the cause tells the two apart for the failure's explanation.
  HostFileSystem host;
  EXPECT_EQ(host.open_for_reading("GAGWIRE.PCB").error.cause, ErrorCause::kNotAFile);
  EXPECT_EQ(host.open_for_writing("GAGWIRE.PCB").error.cause, ErrorCause::kNotAFile);
}

// NUL, the null device, is something other than a file: never read as
// one, and written as it comes (a list or the display file turned off),
// cut and closed without a fault, anywhere but in the counter's place.
TEST(WindowsFileSystemTest, TheNullDeviceIsWrittenAsItComesButNeverAsTheCounter) {
  ScratchDirectory dir;
  HostFileSystem host;
  EXPECT_EQ(host.name_kind("NUL"), NameKind::kOther);
  const HostError read = host.open_for_reading("NUL").error;
  EXPECT_EQ(read.cause, ErrorCause::kNotAFile);
  EXPECT_EQ(host_error_text(read), "Not a regular file");
  EXPECT_EQ(failure_writing("NUL"), 0);
  OpenResult replaced = host.open_for_replacing("NUL");
  ASSERT_FALSE(replaced.error) << host_error_text(replaced.error);
  EXPECT_EQ(replaced.file->write_at(0, "Q\r\nA\r\n", 6).count, 6u);
  EXPECT_FALSE(replaced.file->truncate(6));
  EXPECT_FALSE(replaced.file->close());

  HostFileSystem counter_at_nul("NUL");
  EXPECT_EQ(counter_at_nul.open_for_writing("NUL").error.cause, ErrorCause::kNotAFile);
  EXPECT_EQ(counter_at_nul.writing_refusal("NUL").cause, ErrorCause::kNotAFile);
}

TEST(WindowsFileSystemTest, AFileHeldWithoutSharingIsPermissionDenied) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 1 \r\n");
  HeldFile held("GAGWIRE.CNT", GENERIC_READ, 0);  // ERROR_SHARING_VIOLATION for anyone else
  EXPECT_EQ(failure_reading("GAGWIRE.CNT"), kPermissionDenied);
  EXPECT_EQ(failure_writing("GAGWIRE.CNT"), kPermissionDenied);
}

TEST(WindowsFileSystemTest, WritingReplacesTheWholeFileAndKeepsItsAttributes) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.PCB", std::string(4000, 'x'));
  SetFileAttributesW(L"GAGWIRE.PCB", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(failure_writing("GAGWIRE.PCB"), 0);
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), "written\r\n");
  EXPECT_NE(GetFileAttributesW(L"GAGWIRE.PCB") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_FALSE(dir.exists("GAGWIRE.PCB.TMP")) << dir.listing();
}

TEST(WindowsFileSystemTest, AFileGivenUpUnclosedIsLeftAsItWas) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.PCB", testing::kOldDisplayFile);
  {
    HostFileSystem host;
    OpenResult opened = host.open_for_writing("GAGWIRE.PCB");
    ASSERT_TRUE(opened.file);
    const char text[] = "new contents";
    EXPECT_EQ(opened.file->write_at(0, text, sizeof text - 1).count, sizeof text - 1);
  }
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), testing::kOldDisplayFile);
  EXPECT_FALSE(dir.exists("GAGWIRE.PCB.TMP")) << dir.listing();
}

TEST(WindowsFileSystemTest, TheBoardReadingTheFileGetsItWrittenInPlace) {
  // A reader that lets others write the file but not replace it, as most
  // programs open a file they read: the run writes the file in place.
  ScratchDirectory dir;
  dir.write("GAGWIRE.PCB", std::string(4000, 'x'));
  HeldFile reader("GAGWIRE.PCB", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_EQ(failure_writing("GAGWIRE.PCB"), 0);
  EXPECT_EQ(dir.read("GAGWIRE.PCB"), "written\r\n");
  EXPECT_FALSE(dir.exists("GAGWIRE.PCB.TMP")) << dir.listing();
}

TEST(WindowsFileSystemTest, TheLockIsExclusiveAndWaitedFor) {
  ScratchDirectory dir;
  HostFileSystem host;
  LockResult first =
      host.lock_exclusive("GAGWIRE.LCK", "GAGWIRE.CNT", std::chrono::milliseconds(0));
  ASSERT_EQ(first.state, LockState::kHeld);
  EXPECT_TRUE(dir.exists("GAGWIRE.LCK"));
  const auto before = std::chrono::steady_clock::now();
  LockResult second =
      host.lock_exclusive("GAGWIRE.LCK", "GAGWIRE.CNT", std::chrono::milliseconds(300));
  EXPECT_EQ(second.state, LockState::kBusy);
  EXPECT_FALSE(second.lock);
  // It waited rather than giving up at once.
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
  first.lock.reset();
  EXPECT_EQ(host.lock_exclusive("GAGWIRE.LCK", "GAGWIRE.CNT", std::chrono::milliseconds(0)).state,
            LockState::kHeld);
}

TEST(WindowsFileSystemTest, TheProgramReportsAFileHeldWithoutSharing) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 2 \r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  testing::ProgramResult result;
  {
    HeldFile held("GAGWIRE.CNT", GENERIC_READ, 0);
    result = testing::run_command_line(L"\"" + testing::program_path() + L"\"");
  }
  EXPECT_EQ(result.exit_code, 1u);
  EXPECT_TRUE(result.output.ends_with(testing::report(kPermissionDenied, site::kReadCounterOpen)))
      << result.output;
  // The line on standard error gives Windows' own words for the refusal,
  // and ends as Windows text does.
  EXPECT_EQ(result.errors, "gagwire: GAGWIRE.CNT: " +
                               host_error_text(error_from_windows(ERROR_SHARING_VIOLATION)) +
                               " (another program holds it)\r\n");
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n");
  EXPECT_FALSE(dir.exists("GAGWIRE.PCB"));
}

TEST(WindowsFileSystemTest, ALockFileHeldWithoutSharingStopsTheRun) {
  ScratchDirectory dir;
  dir.write("GAGWIRE.CNT", " 2 \r\n");
  dir.write("GAGWIRE.DAT", kJokes);
  dir.write("GAGWIRE.LCK", "");
  testing::ProgramResult result;
  {
    HeldFile held("GAGWIRE.LCK", GENERIC_READ, 0);
    result = testing::run_command_line(L"\"" + testing::program_path() + L"\"");
  }
  EXPECT_EQ(result.exit_code, 1u);
  EXPECT_TRUE(result.output.ends_with(testing::report(kPermissionDenied, site::kRunLock)))
      << result.output;
  EXPECT_EQ(
      result.errors,
      "gagwire: GAGWIRE.LCK: " + host_error_text(error_from_windows(ERROR_SHARING_VIOLATION)) +
          " (another program holds it open without sharing: end that program)\r\n");
  EXPECT_EQ(dir.read("GAGWIRE.CNT"), " 2 \r\n");
  EXPECT_FALSE(dir.exists("GAGWIRE.PCB"));
}

}  // namespace
}  // namespace gagwire
