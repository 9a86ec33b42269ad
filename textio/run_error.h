#ifndef GAGWIRE_TEXTIO_RUN_ERROR_H_
#define GAGWIRE_TEXTIO_RUN_ERROR_H_

#include <cstdint>
#include <string>
#include <utility>

#include "platform/host_error.h"
#include "textio/failure_number.h"
#include "textio/host_call.h"

namespace gagwire {

// The two code modules a failure report can name.
enum class Module : std::uint8_t { kGagwire, kWinbox };

// Where a failing request was made: the module holding the step and a
// number fixed for that call site. Every call that can fail is handed the
// site of its caller, so the report names the step, not the helper. The
// module and the offset together are the step's identity: two sites are
// the same step exactly when both agree.
struct Site {
  Module module;
  std::uint16_t offset;

  bool operator==(const Site&) const = default;
};

// What a failure concerns, for the line that tells the sysop which file
// and why; the failure report itself shows none of it.
struct FailureContext {
  std::string file;              // the file's name as opened; empty where none
  HostError host;                // the host's refusal, where there was one
  bool writing = false;          // the file was being written, not read
  std::uint32_t line = 0;        // the line being read, counted from 1; 0 where none
  bool line_feeds_read = false;  // a LF byte has been read as text in the file
  // The host call that `host` refused: a read or write of an open file
  // unless an opening is named.
  HostCall call = writing ? HostCall::kWrite : HostCall::kRead;
};

// The failure that ends a run. Thrown where the operation fails and caught
// once, at the top, by the failure report; never returned as a status.
struct RunError {
  std::uint16_t number;
  Site site;
  FailureContext context = {};
};

// Raises RunError `number` for the call made at `site`.
[[noreturn]] inline void raise_run_error(std::uint16_t number, Site site) {
  throw RunError{number, site};
}

// The same, naming what the failure concerns.
[[noreturn]] inline void raise_run_error(std::uint16_t number, Site site, FailureContext context) {
  throw RunError{number, site, std::move(context)};
}

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_RUN_ERROR_H_
