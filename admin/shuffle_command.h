#ifndef GAGWIRE_ADMIN_SHUFFLE_COMMAND_H_
#define GAGWIRE_ADMIN_SHUFFLE_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin shuffle [--seed N]: the board's list in a new order, the
// old one kept, the counter set to show the first joke of the new order.
extern const Subcommand kShuffleCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_SHUFFLE_COMMAND_H_
