#ifndef GAGWIRE_ADMIN_FIND_COMMAND_H_
#define GAGWIRE_ADMIN_FIND_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin find TEXT [FILE]: the jokes that hold TEXT, and the counter
// that makes each one the next run's.
extern const Subcommand kFindCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_FIND_COMMAND_H_
