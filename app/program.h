#ifndef GAGWIRE_APP_PROGRAM_H_
#define GAGWIRE_APP_PROGRAM_H_

#include "platform/file_system.h"

namespace gagwire {

// The whole program for the command line `argc`, `argv`, on the board files
// of `file_system` and the host's console: the answer to a question about
// the program, or a run with its end sequence. Returns the exit status.
// Whatever ends it, an unexpected exception included, the terminal is
// given back as it was found.
int run_program(int argc, const char* const* argv, FileSystem& file_system);

}  // namespace gagwire

#endif  // GAGWIRE_APP_PROGRAM_H_
