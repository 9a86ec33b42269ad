#ifndef GAGWIRE_APP_FAILURE_EXPLANATION_H_
#define GAGWIRE_APP_FAILURE_EXPLANATION_H_

#include <string>

#include "platform/host_kind.h"
#include "textio/run_error.h"

namespace gagwire {

// The step of a run that a failure ended, as far as a person needs to tell
// it: the steps whose failures have an explanation of their own.
enum class FailedStep {
  kRunLock,
  kCounterOpen,     // opening the counter file to read it
  kCounterLine,     // reading its line
  kCounterValue,    // reading that line as a number
  kListOpen,        // opening the joke list
  kListLine,        // reading a joke's first line, or one passed over
  kListSecondLine,  // reading a joke's second line
  kNoJoke,          // the restarted pass meets the end marker again
  kDisplayJoin,     // joining a joke line with its colour codes
  kOther,
};

// What a person needs of a failure that the report names only by message
// and address: the step, the file it concerns, the cause (the host's own
// words where the host refused, plain words otherwise) and a hint where the
// fix is well known, in the terms of the host it is for. Worked out in one
// place, and printed by explanation_text alone.
struct FailureExplanation {
  FailedStep step = FailedStep::kOther;
  std::string file;  // the file's name as opened; empty where none
  std::string cause;
  std::string hint;  // empty where there is none

  // The cause, with the hint in brackets behind it where there is one.
  std::string cause_and_hint() const;
};

// The explanation of `error`, its hint in the terms of `host`.
FailureExplanation explain_run_error(const RunError& error, HostKind host = running_host());

// The explanation of a refusal of the host that no step of a run met:
// `call` on `file` refused with `refusal`.
FailureExplanation explain_refusal(const std::string& file, HostCall call, const HostError& refusal,
                                   HostKind host = running_host());

// The explanation of a write that the medium took only in part, which the
// host does not call a refusal: "Disk full" to the text-file service.
FailureExplanation explain_full_disk(const std::string& file);

// The printed form of an explanation, which every message of both programs
// that tells a failure takes: the file's name shown safely, then the cause
// and the hint; the cause and the hint alone where there is no file.
//   GAGWIRE.CNT: No such file or directory (create it with 'gagwire /R')
std::string explanation_text(const FailureExplanation& told);

// The line for standard error that goes with the failure report of `error`,
// with its line end:
//   gagwire: GAGWIRE.CNT: No such file or directory (create it with 'gagwire /R')
std::string explain_failure(const RunError& error);

}  // namespace gagwire

#endif  // GAGWIRE_APP_FAILURE_EXPLANATION_H_
