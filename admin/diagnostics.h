#ifndef GAGWIRE_ADMIN_DIAGNOSTICS_H_
#define GAGWIRE_ADMIN_DIAGNOSTICS_H_

#include <ostream>
#include <string>
#include <string_view>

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
// habits know: "gagwire-admin: FILE:LINE: warning: text". Counts what it
// wrote so the exit status can follow.
class Diagnostics final {
 public:
  explicit Diagnostics(std::ostream& errors) : errors_(errors) {}
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  void report(std::string_view file, const Finding& finding);
  // A failure of the command itself: "gagwire-admin: FILE: text".
  void fail(std::string_view file, std::string_view text);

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

#endif  // GAGWIRE_ADMIN_DIAGNOSTICS_H_
