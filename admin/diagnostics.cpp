/*
 * Prints findings and command failures as single lines on the error stream, counting errors and
 * warnings so callers can set an exit status from the totals.
 */
#include "admin/diagnostics.h"

#include "admin/admin_io.h"

namespace gagwire::admin {

void Diagnostics::report(std::string_view file, const Finding& finding) {
  errors_ << kProgramName << ": " << file;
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
      // Notes are left out of both counts.
      errors_ << "note: ";
      break;
  }
  errors_ << finding.text << '\n';
}

void Diagnostics::fail(std::string_view file, std::string_view text) {
  ++errors_seen_;
  errors_ << kProgramName << ": ";
  // An empty file name drops that part, giving "gagwire-admin: text" for a failure tied to no
  // file.
  if (!file.empty()) errors_ << file << ": ";
  errors_ << text << '\n';
}

std::string count_of(int count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? singular : plural);
}

}  // namespace gagwire::admin
