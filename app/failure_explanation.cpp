/*
 * Turns a run's error into the file, cause and hint that a person reads. explain_run_error finds
 * the step from the error's site, and the file from the error's context or, failing that, from the
 * step. A refusal of the host then goes to explain_refusal, which keeps the host's words;
 * everything else goes to explain_rule, which chooses by error number, step and file.
 * explanation_text makes the printed form of the result, and explain_failure makes that a line for
 * standard error.
 */
#include "app/failure_explanation.h"

#include <chrono>
#include <optional>
#include <string_view>

#include "app/board.h"
#include "app/failure_hints.h"
#include "app/run_lock.h"
#include "app/run_sites.h"
#include "app/shown_name.h"
#include "textio/failure_report.h"

namespace gagwire {
namespace {

struct StepAt {
  Site site;
  FailedStep step;
};

// A site that is not listed here counts as kOther, which still gets the host's words or the plain
// message of its error number. Sites share a step where their failures are explained alike.
constexpr StepAt kSteps[] = {
    {site::kRunLock, FailedStep::kRunLock},
    {site::kReadCounterOpen, FailedStep::kCounterOpen},
    {site::kReadCounterLine, FailedStep::kCounterLine},
    {site::kReadCounterParse, FailedStep::kCounterValue},
    {site::kReadCounterStore, FailedStep::kCounterValue},
    {site::kSelectOpen, FailedStep::kListOpen},
    {site::kSelectFirstLine, FailedStep::kListLine},
    {site::kSelectSecondLine, FailedStep::kListSecondLine},
    {site::kSecondMarker, FailedStep::kNoJoke},
    {site::kDisplayJoinFirst, FailedStep::kDisplayJoin},
    {site::kDisplayJoinSecond, FailedStep::kDisplayJoin},
};

FailedStep step_at(const Site& site) {
  for (const StepAt& known : kSteps)
    if (known.site == site) return known.step;
  return FailedStep::kOther;
}

// The file a failure concerns when no file operation raised it.
std::string file_of_step(FailedStep step) {
  // An empty name makes explanation_text print the cause and hint alone.
  switch (step) {
    case FailedStep::kRunLock:
      return kLockFileName;
    case FailedStep::kCounterValue:
      return kCounterFileName;
    case FailedStep::kNoJoke:
      return kDataFileName;
    case FailedStep::kDisplayJoin:
      return kDisplayFileName;
    default:
      return "";
  }
}

// Whether `file`, as a failure names it, is the board's file `name`.
bool is(const std::string& file, std::string_view name) { return file == name; }

// The hints of the run's own rules, which are the same on every host; the
// hints for the host's refusals are in failure_hints.cpp.
constexpr char kResetHint[] = "set it with 'gagwire /R'";
constexpr char kImportHint[] = "convert it with 'gagwire-admin import'";
constexpr char kFullDisk[] = "the disk is full";
constexpr char kFreeSpace[] = "free some space on its disk";

// A cause in plain words and its hint.
struct Told {
  std::string cause;
  std::string hint = {};
};

// Why a file ended before the line that was wanted.
Told list_end(const FailureContext& context, FailedStep step, const std::string& file) {
  const std::string joke = std::to_string((context.line + 1) / 2);
  // The counter file must be ruled out first, as the answers below all speak of the list.
  if (is(file, kCounterFileName)) return {"the file holds no line", kResetHint};
  if (step == FailedStep::kNoJoke)
    return {"the list holds no joke: its first line is the end marker"};
  // This must come before the test for a missing second line: a list with LF alone is read whole
  // as the first line, and would otherwise be told as a joke with only one line.
  if (context.line_feeds_read)
    return {"its lines end in LF alone, so the whole list reads as one line", kImportHint};
  if (step == FailedStep::kListSecondLine)
    return {"the list ends inside joke " + joke + ", which has only one line",
            "a joke has two lines"};
  return {"the list ends before joke " + joke + " without the end marker",
          "end the list with the line 'JuM BoTaRi'"};
}

// A text too long for the run: a line read, or a joke line with its codes.
std::optional<Told> too_long(const FailureContext& context, FailedStep step,
                             const std::string& file) {
  // Only these steps read lines, so only for them does the context's line number name the line at
  // fault.
  const bool reading_lines = step == FailedStep::kListLine || step == FailedStep::kListSecondLine ||
                             step == FailedStep::kCounterLine;
  if (reading_lines) {
    return Told{
        "line " + std::to_string(context.line) + " is 32,767 bytes long or longer",
        context.line_feeds_read ? std::string("its lines end in LF alone; ") + kImportHint : ""};
  }
  if (is(file, kDisplayFileName))
    return Told{"a joke line is too long to be written with its colour codes"};
  // With nothing returned, explain_rule falls back on the plain message of the error number.
  return std::nullopt;
}

std::string lock_wait_text() {
  // Worked out from kLockWait, so the message follows a change of the wait; a part of a second is
  // dropped.
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kLockWait).count()) +
         " seconds";
}

// A failure of the run's own rules, in plain words.
Told explain_rule(const RunError& error, FailedStep step, const std::string& file) {
  // A case whose step or file does not fit breaks out to the plain message at the end, so that,
  // for example, an overflow met elsewhere is not blamed on the counter.
  switch (error.number) {
    case kInputPastEndOfFile:
      return list_end(error.context, step, file);
    case kIllegalFunctionCall:
      if (std::optional<Told> told = too_long(error.context, step, file)) return *told;
      break;
    case kOverflow:
      if (step == FailedStep::kCounterValue)
        return {"the counter is too large a number", kResetHint};
      break;
    case kTypeMismatch:
      if (step == FailedStep::kCounterValue)
        return {"the counter's type suffix (% or &) does not fit its number", kResetHint};
      break;
    case kDiskFull:
      return {kFullDisk, kFreeSpace};
    case kPermissionDenied:
      // Only a lock failure without a host error comes here, since explain_run_error has already
      // passed the host's refusals to explain_refusal.
      if (is(file, kLockFileName))
        return {"another run has held the board for " + lock_wait_text(), "try again later"};
      break;
    default:
      break;
  }
  return {std::string(failure_message(error.number))};
}

}  // namespace

std::string FailureExplanation::cause_and_hint() const {
  // A full disk reads "the disk is full (free some space on its disk)".
  return hint.empty() ? cause : cause + " (" + hint + ")";
}

FailureExplanation explain_refusal(const std::string& file, HostCall call, const HostError& refusal,
                                   HostKind host) {
  return {FailedStep::kOther, file, host_error_text(refusal),
          refusal_hint(file, call, refusal.cause, host)};
}

FailureExplanation explain_run_error(const RunError& error, HostKind host) {
  const FailedStep step = step_at(error.site);
  const std::string file = error.context.file.empty() ? file_of_step(step) : error.context.file;
  // The host's refusal is tested before the error number, so its own words win over the general
  // message for that number.
  if (error.context.host) {
    FailureExplanation told = explain_refusal(file, error.context.call, error.context.host, host);
    // explain_refusal knows no step and fills in kOther, so the step found from the site is put in
    // its place.
    told.step = step;
    return told;
  }
  Told told = explain_rule(error, step, file);
  return {step, file, std::move(told.cause), std::move(told.hint)};
}

FailureExplanation explain_full_disk(const std::string& file) {
  // There is no host error to quote here, so the words are the same as explain_rule gives for
  // kDiskFull.
  return {FailedStep::kOther, file, kFullDisk, kFreeSpace};
}

std::string explanation_text(const FailureExplanation& told) {
  // The hint may name a file too.
  return shown_name(told.file.empty() ? told.cause_and_hint()
                                      : told.file + ": " + told.cause_and_hint());
}

std::string explain_failure(const RunError& error) {
  return "gagwire: " + explanation_text(explain_run_error(error)) + '\n';
}

}  // namespace gagwire
