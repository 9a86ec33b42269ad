#include "admin/common/diagnostics.h"

#include "admin/common/admin_io.h"
#include "app/failure_explanation.h"
#include "platform/host_path.h"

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
      errors_ << "note: ";
      break;
  }
  errors_ << finding.text << '\n';
}

void Diagnostics::fail(std::string_view file, std::string_view text) {
  ++errors_seen_;
  errors_ << kProgramName << ": ";
  if (!file.empty()) errors_ << file << ": ";
  errors_ << text << '\n';
}

std::string failure_text(const RunError& error, std::string_view shown_as) {
  std::string text = explain_failure(error);
  // The main program's line, less its name and its line end.
  if (std::size_t colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const FailureContext& context = error.context;
  const std::string named = context.file + ": ";
  if (!shown_as.empty() && !context.file.empty() && text.rfind(named, 0) == 0)
    text.replace(0, named.size(), std::string(shown_as) + ": ");
  if (context.writing && context.host.cause == ErrorCause::kNotFound &&
      text.find(" (") == std::string::npos) {
    const std::string directory =
        directory_of(shown_as.empty() ? context.file : std::string(shown_as));
    if (!directory.empty()) text += " (there is no directory " + directory + ")";
  }
  return text;
}

void Diagnostics::fail(const RunError& error, std::string_view shown_as) {
  ++errors_seen_;
  errors_ << kProgramName << ": " << failure_text(error, shown_as) << '\n';
}

std::string count_of(int count, std::string_view singular, std::string_view plural) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? singular : plural);
}

}  // namespace gagwire::admin
