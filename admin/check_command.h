#ifndef GAGWIRE_ADMIN_CHECK_COMMAND_H_
#define GAGWIRE_ADMIN_CHECK_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin check [--strict] [FILE]: what would make a run show
// something other than what the sysop wrote.
extern const Subcommand kCheckCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_CHECK_COMMAND_H_
