#ifndef GAGWIRE_TEXTIO_FAILURE_REPORT_H_
#define GAGWIRE_TEXTIO_FAILURE_REPORT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "textio/run_error.h"

namespace gagwire {

// The message for failure `number`; "Unprintable error" for a number with
// no message, 0 included.
std::string_view failure_message(std::uint16_t number);

// The report line for `error`, with its line ends:
// CR LF, message, " in module ", the 8-byte module field, " at address ",
// base:offset in upper-case hex, CR LF.
std::string failure_report(const RunError& error);

// The report of a failure before the run begins: CR LF, message, CR LF.
std::string start_up_failure_report(std::string_view message);

}  // namespace gagwire

#endif  // GAGWIRE_TEXTIO_FAILURE_REPORT_H_
