#ifndef GAGWIRE_ADMIN_DISPATCH_H_
#define GAGWIRE_ADMIN_DISPATCH_H_

#include <string>
#include <vector>

#include "admin/common/admin_io.h"

namespace gagwire::admin {

// Runs the companion for the words after the program name: the options
// before the command (-C DIR, --help, --version), then the command with
// its own options and operands. Usage errors are reported on `io.errors`
// in the GNU form with a pointer to --help. Returns the exit status.
int run_admin(const std::vector<std::string>& args, AdminIo& io);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_DISPATCH_H_
