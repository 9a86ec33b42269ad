#ifndef GAGWIRE_ADMIN_COMMON_DIAGNOSTICS_H_
#define GAGWIRE_ADMIN_COMMON_DIAGNOSTICS_H_

#include <ostream>
#include <string>
#include <string_view>

#include "app/failure_explanation.h"
#include "textio/run_error.h"

namespace gagwire::admin {

// An error makes a run show the wrong thing or fail; a warning is a likely
// mistake; a note explains the message before it.
enum class Severity { kError, kWarning, kNote };

// One message about a place in a file; line 0 stands for the whole file.
struct Finding {
  Severity severity;
  int line;
  std::string text;
};

// Messages on standard error in the GNU form that editors and grep -n
// habits know: "gagwire-admin: FILE:LINE: warning: text". Every name and
// text is shown safely (shown_name), so that no byte of a file's name acts
// on the terminal. Counts what it wrote so the exit status can follow.
class Diagnostics final {
 public:
  explicit Diagnostics(std::ostream& errors) : errors_(errors) {}
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  void report(std::string_view file, const Finding& finding);
  // A failure of the command itself: "gagwire-admin: FILE: text".
  void fail(std::string_view file, std::string_view text);
  // A failure of a file operation, printed as gagwire prints it on
  // standard error: "gagwire-admin: FILE: cause (hint)".
  void fail(const FailureExplanation& told);
  // The same for `error`. `shown_as` is the file's name as the user gave
  // it, where the failure names the one the text-file service folded.
  void fail(const RunError& error, std::string_view shown_as = {});

  int errors() const { return errors_seen_; }
  int warnings() const { return warnings_seen_; }

 private:
  std::ostream& errors_;
  int errors_seen_ = 0;
  int warnings_seen_ = 0;
};

// "1 error", "3 warnings".
std::string count_of(int count, std::string_view singular, std::string_view plural);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_COMMON_DIAGNOSTICS_H_
