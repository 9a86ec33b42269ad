/*
 * Findings wait in held_ until release passes them to emit, which blanks the texts past the limit
 * and reports. added_ settles whether a text is built, emitted_ whether it still shows, as the
 * order may change in between.
 */
#include "admin/list/check_findings.h"

#include <utility>

namespace gagwire::admin {

void CheckFindings::emit(Finding finding) {
  if (misread_ && finding.severity != Severity::kNote && finding.line > misread_->line)
    flush_misread();
  if (finding.severity != Severity::kNote) {
    shown_ = emitted_ < most_;
    ++emitted_;
  }
  // A note on the whole file tells how to mend it, and always shows.
  if (!shown_ && !(finding.severity == Severity::kNote && finding.line == 0)) finding.text.clear();
  // The limit's counters have moved by now even for a finding not reported again: with already_ at
  // 3, the fourth is the first to go on.
  if (reported_++ < already_) return;  // handed on by the reading before
  sink_.report(finding);
}

void CheckFindings::release() {
  for (Finding& finding : held_) emit(std::move(finding));
  held_.clear();
}

void CheckFindings::stop() {
  stopped_ = true;
  held_.clear();
}

void CheckFindings::drop_held() {
  // add counted no notes, so none are taken off.
  for (const Finding& finding : held_)
    if (finding.severity != Severity::kNote) --added_;
  held_.clear();
}

std::vector<Finding> CheckFindings::take_held() {
  std::vector<Finding> held = std::move(held_);
  held_.clear();
  return held;
}

void CheckFindings::flush_misread() {
  if (!misread_) return;
  Finding finding = std::move(*misread_);
  misread_.reset();
  emit(std::move(finding));
}

}  // namespace gagwire::admin
