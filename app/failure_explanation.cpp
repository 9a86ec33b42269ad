#include "app/failure_explanation.h"

#include <string_view>

#include "app/counter_file.h"
#include "app/display_file.h"
#include "app/joke_selection.h"
#include "app/run_lock.h"
#include "textio/failure_report.h"
#include "textio/main_sites.h"
#include "textio/text_file.h"

namespace gagwire {
namespace {

// Whether `file`, as a failure names it, is the board's file `name`.
bool is(const std::string& file, std::string_view name) { return file == file_name_on_disk(name); }

constexpr char kResetHint[] = "set it with 'gagwire /R'";
constexpr char kImportHint[] = "convert it with 'gagwire-admin import'";

bool at(const Site& site, const Site& step) { return site.offset == step.offset; }

bool in_selection(const Site& site) {
  return at(site, site::kSelectFirstLine) || at(site, site::kSelectSecondLine);
}

bool on_counter(const Site& site) {
  return at(site, site::kReadCounterParse) || at(site, site::kReadCounterStore);
}

struct Explanation {
  std::string file;
  std::string why;
  std::string hint;
};

// The file a failure concerns when no file operation raised it.
std::string file_of_step(const Site& site) {
  if (on_counter(site)) return file_name_on_disk(kCounterFileName);
  if (at(site, site::kDisplayJoinFirst) || at(site, site::kDisplayJoinSecond))
    return file_name_on_disk(kDisplayFileName);
  if (at(site, site::kSecondMarker)) return file_name_on_disk(kDataFileName);
  if (at(site, site::kRunLock)) return kLockFileName;
  return "";
}

// A refusal of the host, in its own words.
Explanation host_refusal(const RunError& error, const std::string& file) {
  Explanation told{file, host_error_text(error.context.host), ""};
  // A lock file that this run may not lock: how to let every node lock it.
  if (at(error.site, site::kRunLock)) {
    if (error.context.host.cause == ErrorCause::kAccessDenied)
      told.hint = "every node must be able to write it: chmod g+w " + file + ", or remove it";
    else if (error.context.host.cause == ErrorCause::kLocked)
      told.hint = "another program holds it open without sharing";
    else
      told.hint = "remove it, and the next run makes a new one";
    return told;
  }
  switch (error.context.host.cause) {
    case ErrorCause::kNotFound:
      if (is(file, kCounterFileName)) told.hint = "create it with 'gagwire /R'";
      if (is(file, kDataFileName)) told.hint = "make one with 'gagwire-admin import'";
      break;
    case ErrorCause::kAccessDenied:
      told.hint = error.context.writing ? "the run needs the right to write it"
                                        : "the run needs the right to read it";
      break;
    case ErrorCause::kNotAFile:
      told.hint = "something other than a file stands in its place";
      break;
    case ErrorCause::kMediumFull:
      if (error.number == kDiskFull) told.hint = "free some space on its disk";
      break;
    case ErrorCause::kReadOnlyMedium:
      told.hint = "its disk is read-only";
      break;
    case ErrorCause::kLocked:
      told.hint = "another program holds it";
      break;
    default:
      break;
  }
  return told;
}

Explanation explain(const RunError& error) {
  const FailureContext& context = error.context;
  const std::string file = context.file.empty() ? file_of_step(error.site) : context.file;
  if (context.host) return host_refusal(error, file);

  const std::string line = std::to_string(context.line);
  const std::string joke = std::to_string((context.line + 1) / 2);
  switch (error.number) {
    case kInputPastEndOfFile:
      if (is(file, kCounterFileName)) return {file, "the file holds no line", kResetHint};
      if (at(error.site, site::kSecondMarker))
        return {file, "the list holds no joke: its first line is the end marker", ""};
      if (context.line_feeds_read)
        return {file, "its lines end in LF alone, so the whole list reads as one line",
                kImportHint};
      if (at(error.site, site::kSelectSecondLine))
        return {file, "the list ends inside joke " + joke + ", which has only one line",
                "a joke has two lines"};
      return {file, "the list ends before joke " + joke + " without the end marker",
              "end the list with the line 'JuM BoTaRi'"};
    case kIllegalFunctionCall:
      if (in_selection(error.site) || at(error.site, site::kReadCounterLine)) {
        return {file, "line " + line + " is 32,767 bytes long or longer",
                context.line_feeds_read ? std::string("its lines end in LF alone; ") + kImportHint
                                        : ""};
      }
      if (is(file, kDisplayFileName))
        return {file, "a joke line is too long to be written with its colour codes", ""};
      break;
    case kOverflow:
      if (on_counter(error.site)) return {file, "the counter is too large a number", kResetHint};
      break;
    case kTypeMismatch:
      if (on_counter(error.site))
        return {file, "the counter's type suffix (% or &) does not fit its number", kResetHint};
      break;
    case kDiskFull:
      return {file, "the disk is full", "free some space on its disk"};
    case kPermissionDenied:
      if (is(file, kLockFileName))
        return {file, "another run has held the board for 10 seconds", "try again later"};
      break;
    default:
      break;
  }
  return {file, std::string(failure_message(error.number)), ""};
}

}  // namespace

std::string explain_failure(const RunError& error) {
  const Explanation told = explain(error);
  std::string text = "gagwire: ";
  if (!told.file.empty()) text += told.file + ": ";
  text += told.why;
  if (!told.hint.empty()) text += " (" + told.hint + ")";
  text += '\n';
  return text;
}

}  // namespace gagwire
