#include "app/failure_explanation.h"

#include <string_view>

#include "app/board.h"
#include "app/counter_file.h"
#include "app/display_file.h"
#include "app/joke_selection.h"
#include "app/run_lock.h"
#include "app/run_sites.h"
#include "platform/file_hints.h"
#include "textio/failure_report.h"
#include "textio/host_errors.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

struct StepAt {
  Site site;
  FailedStep step;
};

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
  switch (step) {
    case FailedStep::kRunLock:
      return kLockFileName;
    case FailedStep::kCounterValue:
      return file_name_on_disk(kCounterFileName);
    case FailedStep::kNoJoke:
      return file_name_on_disk(kDataFileName);
    case FailedStep::kDisplayJoin:
      return file_name_on_disk(kDisplayFileName);
    default:
      return "";
  }
}

// Whether `file`, as a failure names it, is the board's file `name`.
bool is(const std::string& file, std::string_view name) { return file == file_name_on_disk(name); }

constexpr char kResetHint[] = "set it with 'gagwire /R'";
constexpr char kImportHint[] = "convert it with 'gagwire-admin import'";

// A refusal of the host, in its own words.
void explain_refusal(const RunError& error, FailureExplanation& told) {
  const HostError& host = error.context.host;
  told.cause = host_error_text(host);
  // A lock file that this run may not lock, or may not make: what lets
  // every node lock it.
  if (told.step == FailedStep::kRunLock || is(told.file, kLockFileName)) {
    const bool there = error.number == kPermissionDenied;
    if (host.cause == ErrorCause::kAccessDenied && there)
      told.hint = "every node must be able to read and write it: chmod g+rw " + told.file +
                  " as its owner, or remove it";
    else if (host.cause == ErrorCause::kAccessDenied)
      told.hint =
          "no run may make it in this directory: make it once, as the directory's owner, with the "
          "counter's group and read and write bits";
    else if (host.cause == ErrorCause::kLocked)
      told.hint = "another program holds it open without sharing: end that program";
    else if (there)
      told.hint = "remove it, and the next run makes a new one";
    else if (host.cause == ErrorCause::kMediumFull)
      told.hint = "no run can make it: free some space and an inode on its disk";
    else if (host.cause == ErrorCause::kOther)
      told.hint =
          "every run must be able to lock it: the board needs a directory on a file "
          "system that keeps locks";
    else
      told.hint = hint_for_host_error(HostCall::kOpenForWriting, host.cause);
    return;
  }
  told.hint = hint_for_host_error(error.context.call, host.cause);
  // A refused write is mended in the host's own terms (on Windows most
  // often the read-only attribute).
  const bool writing =
      error.context.call == HostCall::kOpenForWriting || error.context.call == HostCall::kWrite;
  if (host.cause == ErrorCause::kAccessDenied && writing) told.hint = write_right_hint(told.file);
  if (host.cause == ErrorCause::kNotReplaceable) told.hint = replace_whole_hint(host);
  if (host.cause == ErrorCause::kOlderRunMark) told.hint = older_mark_hint(kLockFileName);
  // What to do about a missing file depends on which file it is.
  if (host.cause == ErrorCause::kNotFound) {
    if (is(told.file, kCounterFileName)) told.hint = "create it with 'gagwire /R'";
    if (is(told.file, kDataFileName)) told.hint = "make one with 'gagwire-admin import'";
  }
}

// A failure of the run's own rules, in plain words.
void explain_rule(const RunError& error, FailureExplanation& told) {
  const FailureContext& context = error.context;
  const std::string line = std::to_string(context.line);
  const std::string joke = std::to_string((context.line + 1) / 2);
  const FailedStep step = told.step;
  const bool reading_lines = step == FailedStep::kListLine || step == FailedStep::kListSecondLine;
  auto say = [&told](std::string cause, std::string hint = "") {
    told.cause = std::move(cause);
    told.hint = std::move(hint);
  };
  switch (error.number) {
    case kInputPastEndOfFile:
      if (is(told.file, kCounterFileName)) return say("the file holds no line", kResetHint);
      if (step == FailedStep::kNoJoke)
        return say("the list holds no joke: its first line is the end marker");
      if (context.line_feeds_read)
        return say("its lines end in LF alone, so the whole list reads as one line", kImportHint);
      if (step == FailedStep::kListSecondLine)
        return say("the list ends inside joke " + joke + ", which has only one line",
                   "a joke has two lines");
      return say("the list ends before joke " + joke + " without the end marker",
                 "end the list with the line 'JuM BoTaRi'");
    case kIllegalFunctionCall:
      if (reading_lines || step == FailedStep::kCounterLine) {
        return say("line " + line + " is 32,767 bytes long or longer",
                   context.line_feeds_read
                       ? std::string("its lines end in LF alone; ") + kImportHint
                       : "");
      }
      if (is(told.file, kDisplayFileName))
        return say("a joke line is too long to be written with its colour codes");
      break;
    case kOverflow:
      if (step == FailedStep::kCounterValue)
        return say("the counter is too large a number", kResetHint);
      break;
    case kTypeMismatch:
      if (step == FailedStep::kCounterValue)
        return say("the counter's type suffix (% or &) does not fit its number", kResetHint);
      break;
    case kDiskFull:
      return say("the disk is full", "free some space on its disk");
    case kPermissionDenied:
      if (is(told.file, kLockFileName))
        return say("another run has held the board for 10 seconds", "try again later");
      break;
    default:
      break;
  }
  say(std::string(failure_message(error.number)));
}

}  // namespace

std::string FailureExplanation::cause_and_hint() const {
  return hint.empty() ? cause : cause + " (" + hint + ")";
}

FailureExplanation explain_run_error(const RunError& error) {
  FailureExplanation told;
  told.step = step_at(error.site);
  told.file = error.context.file.empty() ? file_of_step(told.step) : error.context.file;
  if (error.context.host) {
    explain_refusal(error, told);
  } else {
    explain_rule(error, told);
  }
  return told;
}

std::string explain_failure(const RunError& error) {
  const FailureExplanation told = explain_run_error(error);
  std::string text = "gagwire: ";
  if (!told.file.empty()) text += told.file + ": ";
  return text + told.cause_and_hint() + '\n';
}

}  // namespace gagwire
