#include "app/run_end.h"

#include <vector>

#include "app/failure_explanation.h"
#include "app/run_lock.h"
#include "app/run_sites.h"
#include "textio/failure_report.h"

namespace gagwire {
namespace {

static_assert(kLockWait == std::chrono::seconds(10), "kLockWaitLine tells the wait");

// Writes the failure report and keeps the failure for the line that tells
// it once more at the very end.
void report_run_error(const RunError& error, RunHost& host, std::vector<RunError>& reported) {
  // The report appears on a terminal where the screen's cursor stands.
  host.display.flush();
  host.output.write(failure_report(error));
  reported.push_back(error);
}

void explain_failures(const std::vector<RunError>& reported, StandardOutput& errors) {
  for (const RunError& error : reported) errors.write(explain_failure(error));
}

}  // namespace

ExitStatus run_to_end(const std::function<Site()>& passes, TextFile& files, RunHost& host) {
  std::vector<RunError> reported;
  Site end_site = site::kEndAfterFailure;
  std::unique_ptr<FileLock> lock;
  try {
    host.display.start();
    // Held from before the first file is touched until the last one is
    // closed, so that two runs never interleave their reads and writes.
    // Told only on the console: a cron job's mail or an event log would
    // take a run that went well for one that did not.
    std::function<void()> tell_wait;
    if (host.errors_on_console) tell_wait = [&host] { host.errors.write(kLockWaitLine); };
    lock = take_run_lock(host.file_system, site::kRunLock, kLockWait, tell_wait);
    end_site = passes();
  } catch (const RunError& error) {
    report_run_error(error, host, reported);
  }

  for (;;) {
    try {
      files.close_all(end_site);
      break;
    } catch (const RunError& error) {
      // The file whose closing failed has been released, so going round
      // again closes the others.
      report_run_error(error, host, reported);
    }
  }

  // A run that waits for a person must never hold another node up.
  lock.reset();

  const bool failed = !reported.empty();
  if (failed && host.prompts_after_failure) {
    host.display.flush();
    if (host.explains_before_prompt) {
      // Read while the run waits: a window that closes with the run would
      // take a line written after the key with it.
      host.output.flush();
      explain_failures(reported, host.errors);
      reported.clear();
    }
    host.output.write("\r\nHit any key to return to system");
    host.output.flush();
    host.keyboard.wait_for_key();
    host.output.write("\r\n");
  }
  host.display.finish();
  host.output.flush();
  // Once the screen and the end are done, so that the line stands apart
  // from both on a terminal, and is all that reaches a cron job's mail.
  explain_failures(reported, host.errors);
  return failed ? kExitFailure : kExitSuccess;
}

}  // namespace gagwire
