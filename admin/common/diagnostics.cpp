/*
 * Writes each message as one line on the error stream and counts errors and warnings on the way;
 * notes are written but not counted. The fail overloads count as errors too, though their lines
 * carry no severity word, and the one for a RunError ends in the one for an explanation, which
 * does the counting.
 */
#include "admin/common/diagnostics.h"

#include "admin/common/admin_io.h"
#include "app/shown_name.h"
#include "platform/host_path.h"

namespace gagwire::admin {

void Diagnostics::report(std::string_view file, const Finding& finding) {
  errors_ << kProgramName << ": " << shown_name(file);
  if (finding.line > 0) errors_ << ':' << finding.line;
  errors_ << ": ";
  switch (finding.severity) {
    case Severity::kError:
      ++errors_seen_;
      errors_ << "error: ";
      break;
    case Severity::kWarning:
      ++warnings_seen_;
      errors_ << "warning: ";
      break;
    case Severity::kNote:
      errors_ << "note: ";
      break;
  }
  errors_ << shown_name(finding.text) << '\n';
}

void Diagnostics::fail(std::string_view file, std::string_view text) {
  ++errors_seen_;
  errors_ << kProgramName << ": ";
  if (!file.empty()) errors_ << shown_name(file) << ": ";
  errors_ << shown_name(text) << '\n';
}

void Diagnostics::fail(const FailureExplanation& told) {
  ++errors_seen_;
  errors_ << kProgramName << ": " << explanation_text(told) << '\n';
}

void Diagnostics::fail(const RunError& error, std::string_view shown_as) {
  RunError named = error;
  // Changes only the copy, and only where the error names a file, so a failure without one gains
  // no misleading name.
  if (!shown_as.empty() && !error.context.file.empty()) named.context.file = shown_as;
  FailureExplanation told = explain_run_error(named);
  const FailureContext& context = named.context;
  // A file being created cannot itself be missing, so "not found" points to its directory. A hint
  // that is already there is kept.
  if (context.writing && context.host.cause == ErrorCause::kNotFound && told.hint.empty()) {
    const std::string directory = directory_of(context.file);
    if (!directory.empty()) told.hint = "there is no directory " + directory;
  }
  fail(told);
}

std::string count_of(int count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? singular : plural);
}

}  // namespace gagwire::admin
