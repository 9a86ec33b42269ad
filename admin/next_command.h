#ifndef GAGWIRE_ADMIN_NEXT_COMMAND_H_
#define GAGWIRE_ADMIN_NEXT_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin next [-n N]: which jokes the next runs show, read only.
extern const Subcommand kNextCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_NEXT_COMMAND_H_
