#ifndef GAGWIRE_APP_FAILURE_EXPLANATION_H_
#define GAGWIRE_APP_FAILURE_EXPLANATION_H_

#include <string>

#include "textio/run_error.h"

namespace gagwire {

// The line for standard error that goes with the failure report of `error`:
// the program's name, the file the failure concerns where one does, the
// host's own text or the cause in plain words, and a hint where the fix is
// well known, with its line end:
//   gagwire: GAGWIRE.CNT: No such file or directory (create it with 'gagwire /R')
std::string explain_failure(const RunError& error);

}  // namespace gagwire

#endif  // GAGWIRE_APP_FAILURE_EXPLANATION_H_
