/*
 * Runs run_to_end() on in-memory files and fake devices and checks what it writes, in which order,
 * and the exit status. The passes are a function that either returns the site where the run ended
 * or throws a run error; after that the open files are closed, failures are reported and, where
 * asked for, a key is awaited. Output, display and keyboard note their events in one shared log,
 * so the order can be compared as a single string. Other tests make the lock or a host call fail
 * and look at what is left.
 */
#include "app/run_end.h"

#include <gtest/gtest.h>

#include "app/failure_explanation.h"
#include "tests/support/fake_host.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/memory_run.h"

namespace gagwire {
namespace {

using namespace gagwire::testing;

// The two offsets differ so that a report tells its origin: 0123 for an error raised inside the
// passes, 0777 for one met while closing after they returned.
constexpr Site kEnd{Module::kGagwire, 0x0777};
constexpr Site kStep{Module::kGagwire, 0x0123};
constexpr char kFileNotFoundReport[] =
    "\r\nFile not found in module GAGWIRE  at address 1A2F:0123\r\n";
// The marks at the end show that the prompt is synced before the key is awaited.
constexpr char kPrompt[] = "\r\nHit any key to return to system<sync><key>\r\n";

struct Harness : MemoryRun {
  ExitStatus run(bool prompt_after_failure, const std::function<Site()>& passes) {
    prompts = prompt_after_failure;
    end(passes);
    return status;
  }
};

TEST(RunEndTest, NormalEndWritesNothingAndSucceeds) {
  Harness h;
  EXPECT_EQ(h.run(true, [] { return kEnd; }), kExitSuccess);
  EXPECT_EQ(h.log.events, "<start><finish><sync>");
}

TEST(RunEndTest, FailureReportThenPromptWhereAskedFor) {
  for (bool prompt : {true, false}) {
    Harness h;
    // The return type is spelled out because a lambda without a return statement would deduce
    // void, which does not fit a function returning a Site.
    ExitStatus status = h.run(prompt, []() -> Site { raise_run_error(kFileNotFound, kStep); });
    EXPECT_EQ(status, kExitFailure);
    std::string expected = std::string("<start><flush>") + kFileNotFoundReport +
                           (prompt ? std::string("<flush>") + kPrompt : "") + "<finish><sync>";
    EXPECT_EQ(h.log.events, expected) << prompt;
  }
}

// The lines that tell the failures come once: after the end where the
// console stays, just before the prompt where it may close with the run,
// and at the end whenever there is no prompt to wait at.
TEST(RunEndTest, TheFailuresAreToldOnceBeforeThePromptWhereTheConsoleMayClose) {
  FailureContext counter;
  counter.file = "GAGWIRE.CNT";
  const std::string told = explain_failure(RunError{kFileNotFound, kStep, counter});
  const std::string prompt = std::string("<flush>") + kPrompt;
  // With a prompt, before_prompt moves the explanation from behind the final sync to just ahead of
  // the prompt, with a sync in between. Without a prompt the flag changes nothing, so the last two
  // rows expect the same events.
  struct Case {
    bool prompts;
    bool before_prompt;
    std::string events;
  } cases[] = {
      {true, false, prompt + "<finish><sync>" + told},
      {true, true, "<flush><sync>" + told + kPrompt + "<finish><sync>"},
      {false, true, "<finish><sync>" + told},
      {false, false, "<finish><sync>" + told},
  };
  for (const Case& c : cases) {
    Harness h;
    // Takes the place of the harness's own error output, so that the explanation lands in the same
    // log as the report and the prompt and its position can be compared.
    LoggingOutput errors(h.log);
    RunHost host{h.fs, h.output, errors, h.keyboard, h.display, c.prompts, c.before_prompt};
    run_to_end([&]() -> Site { raise_run_error(kFileNotFound, kStep, counter); }, h.files, host);
    EXPECT_EQ(h.log.events, std::string("<start><flush>") + kFileNotFoundReport + c.events)
        << c.prompts << c.before_prompt;
  }
}

TEST(RunEndTest, OpenFilesAreClosedWithTheirOutput) {
  Harness h;
  EXPECT_EQ(h.run(false,
                  [&]() -> Site {
                    h.files.open_output("A", 1, kStep);
                    h.files.print_line(1, "kept", kStep);
                    raise_run_error(kOverflow, kStep);
                  }),
            kExitFailure);
  EXPECT_EQ(h.fs.files["A"].bytes, "kept\r\n");
  EXPECT_EQ(h.fs.open_handles(), 0);
}

TEST(RunEndTest, DiskFullWhileClosingIsReportedAndTheRestClosed) {
  Harness h;
  // The printed lines wait in their blocks until the files are closed, so the first host write is
  // that of file 1 in the end sequence. That is why the report carries 0777 although the lines
  // were printed at kStep, and why file 2 must still get its line.
  h.fs.fail(MemoryFileSystem::Call::kWrite, 1, ErrorCause::kMediumFull);
  ExitStatus status = h.run(true, [&] {
    h.files.open_output("A", 1, kStep);
    h.files.print_line(1, "lost", kStep);
    h.files.open_output("B", 2, kStep);
    h.files.print_line(1, "b", kStep);
    h.files.print_line(2, "b", kStep);
    return kEnd;
  });
  EXPECT_EQ(status, kExitFailure);
  EXPECT_EQ(h.log.events, std::string("<start><flush>") +
                              "\r\nDisk full in module GAGWIRE  at address 1A2F:0777\r\n" +
                              "<flush>" + kPrompt + "<finish><sync>");
  EXPECT_EQ(h.fs.files["B"].bytes, "b\r\n");
  EXPECT_EQ(h.fs.open_handles(), 0);
}

TEST(RunEndTest, EveryFailingCloseIsReported) {
  Harness h;
  h.fs.fail(MemoryFileSystem::Call::kWrite, 1, ErrorCause::kMediumFull);
  // The failed write of file 1 is not tried again, so write 2 belongs to file 2. Both failures are
  // reported, in the order of the file numbers.
  h.fs.fail(MemoryFileSystem::Call::kWrite, 2, ErrorCause::kIoError);
  ExitStatus status = h.run(false, [&] {
    h.files.open_output("A", 1, kStep);
    h.files.open_output("B", 2, kStep);
    h.files.print_line(1, "a", kStep);
    h.files.print_line(2, "b", kStep);
    return kEnd;
  });
  EXPECT_EQ(status, kExitFailure);
  EXPECT_EQ(h.output.written,
            "\r\nDisk full in module GAGWIRE  at address 1A2F:0777\r\n"
            "\r\nDevice I/O error in module GAGWIRE  at address 1A2F:0777\r\n");
}

// Keyboard that notes whether the run lock is held while it waits.
class LockWatchingKeyboard final : public Keyboard {
 public:
  explicit LockWatchingKeyboard(const MemoryFileSystem& fs) : fs_(fs) {}
  void wait_for_key() override { lock_held_at_key = fs_.lock_held(); }
  // Starts as true so that the test also fails if no key is ever awaited.
  bool lock_held_at_key = true;

 private:
  const MemoryFileSystem& fs_;
};

TEST(RunEndTest, TheLockSpansTheFilesButNotThePrompt) {
  Harness h;
  LockWatchingKeyboard keyboard(h.fs);
  RunHost host{h.fs, h.output, h.errors, keyboard, h.display, true};
  // Starts as false, so a true value also proves that the passes ran.
  bool held_in_passes = false;
  run_to_end(
      [&]() -> Site {
        held_in_passes = h.fs.lock_held();
        h.files.open_output("A", 1, kStep);
        raise_run_error(kOverflow, kStep);
      },
      h.files, host);
  EXPECT_TRUE(held_in_passes);
  EXPECT_FALSE(keyboard.lock_held_at_key);
  EXPECT_EQ(h.fs.files["A"].bytes, "");
  EXPECT_FALSE(h.fs.lock_held());
}

TEST(RunEndTest, ABoardHeldByAnotherRunIsPermissionDeniedAndTouchesNothing) {
  Harness h;
  h.fs.lock_outcome = LockState::kBusy;
  bool passes_ran = false;
  EXPECT_EQ(h.run(false,
                  [&] {
                    passes_ran = true;
                    return kEnd;
                  }),
            kExitFailure);
  EXPECT_FALSE(passes_ran);
  // The offset is neither kStep nor kEnd: the failure belongs to taking the lock, before the
  // passes are called.
  EXPECT_EQ(h.output.written, "\r\nPermission denied in module GAGWIRE  at address 1A2F:0036\r\n");
  EXPECT_TRUE(h.fs.files.empty());
}

// The wait for another node's run is told where a person watches standard
// error, before the wait, and never where it goes to a log or a mail.
TEST(RunEndTest, TheWaitForABoardHeldByAnotherRunIsToldOnTheConsoleOnly) {
  struct Case {
    LockState lock;
    bool errors_on_console;
    bool told;
  } cases[] = {
      {LockState::kBusy, true, true},
      {LockState::kBusy, false, false},
      {LockState::kHeld, true, false},
      {LockState::kUnavailable, true, false},
  };
  for (const Case& c : cases) {
    Harness h;
    h.fs.lock_outcome = c.lock;
    RunHost host{h.fs,      h.output, h.errors, h.keyboard,
                 h.display, false,    false,    c.errors_on_console};
    run_to_end([] { return kEnd; }, h.files, host);
    // The line has to be the very first text on standard error, ahead of any explanation of the
    // failure.
    EXPECT_EQ(h.errors.bytes.starts_with(kLockWaitLine), c.told)
        << static_cast<int>(c.lock) << c.errors_on_console << ": " << h.errors.bytes;
    // Searching from index 1 skips a line at the start, so a hit would be a second telling or one
    // that came late.
    EXPECT_EQ(h.errors.bytes.find(kLockWaitLine, 1), std::string::npos) << h.errors.bytes;
  }
}

// Where no lock can be had, no run goes on beside another: it stops before
// it touches a file. A read-only medium alone, where no run writes, is read
// without the lock.
TEST(RunEndTest, ABoardThatCannotBeLockedIsNotRunUnlessItIsReadOnly) {
  const struct {
    const char* name;
    ErrorCause cause;
    bool runs;
  } cases[] = {
      {"no right to make the lock file", ErrorCause::kAccessDenied, false},
      {"no locks on the file system", ErrorCause::kOther, false},
      {"a read-only medium", ErrorCause::kReadOnlyMedium, true},
  };
  for (const auto& c : cases) {
    Harness h;
    h.fs.fail(MemoryFileSystem::Call::kLock, 1, c.cause);
    bool passes_ran = false;
    EXPECT_EQ(h.run(false,
                    [&] {
                      passes_ran = true;
                      return kEnd;
                    }),
              c.runs ? kExitSuccess : kExitFailure)
        << c.name;
    EXPECT_EQ(passes_ran, c.runs) << c.name;
    // Only module and offset are looked for, not the failure text, so each refused lock must be
    // reported at the locking step whatever its cause. On the read-only medium that site must not
    // appear at all.
    EXPECT_EQ(h.output.written.find("GAGWIRE  at address 1A2F:0036") != std::string::npos, !c.runs)
        << c.name << ": " << h.output.written;
  }
}

}  // namespace
}  // namespace gagwire
