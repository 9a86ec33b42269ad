#ifndef GAGWIRE_ADMIN_LIST_CHECK_FINDINGS_H_
#define GAGWIRE_ADMIN_LIST_CHECK_FINDINGS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/diagnostics.h"

namespace gagwire::admin {

// Where the check's findings go, one at a time as they are found. A
// finding past those worded comes without its text.
class FindingSink {
 public:
  virtual void report(const Finding& finding) = 0;

 protected:
  ~FindingSink() = default;
};

// The check's findings on their way to a FindingSink, in the order of the
// file. Those about the line last looked at are held until the next line
// begins, since the end of the list may still come before them. Only the
// first `most` messages are worded, with their notes, and notes on the
// whole file; the rest go on with their severity alone, and the limit
// holds whatever the order in which the findings were added. A second
// reading of the list hands on only what the first did not.
class CheckFindings {
 public:
  // `already` findings were handed on by a reading before this one.
  CheckFindings(FindingSink& sink, std::size_t most, std::size_t already)
      : sink_(sink), most_(most), already_(already) {}

  // Holds a finding about the line being looked at, worded by `text()`
  // only when it is among those shown.
  template <typename Text>
  void add(Severity severity, int line, Text text) {
    if (stopped_) return;
    bool worded = worded_;
    if (severity != Severity::kNote) {
      worded = worded_ = added_ < most_;
      ++added_;
    }
    held_.push_back({severity, line, worded ? std::string(text()) : std::string()});
  }
  // Hands `finding` on, after the word on how the list reads when it
  // comes before it.
  void emit(Finding finding);
  // Hands on the findings held.
  void release();
  // Reports nothing more: the reading meets a line whose findings the
  // rest of the list decides.
  void stop();
  bool stopped() const { return stopped_; }
  // Drops the findings held, which the list as a whole tells otherwise;
  // their messages count no more for the limit.
  void drop_held();
  // The findings held, for the end of the list to put in order.
  std::vector<Finding> take_held();
  // The word on how the list's bytes read, reported before the next
  // message after its line.
  void hold_misread(Finding finding) { misread_ = std::move(finding); }
  void flush_misread();
  // Findings handed on so far, by this reading and those before it.
  std::size_t reported() const { return reported_; }

 private:
  FindingSink& sink_;
  const std::size_t most_;     // messages worded
  const std::size_t already_;  // findings a reading before handed on
  bool stopped_ = false;
  std::size_t added_ = 0;      // messages added
  bool worded_ = true;         // ... and whether the last was worded
  std::size_t emitted_ = 0;    // messages handed on or counted as such
  bool shown_ = true;          // ... and whether the last was shown
  std::size_t reported_ = 0;   // findings handed on, or by a reading before
  std::vector<Finding> held_;  // about the line last looked at
  std::optional<Finding> misread_;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_CHECK_FINDINGS_H_
