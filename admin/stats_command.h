#ifndef GAGWIRE_ADMIN_STATS_COMMAND_H_
#define GAGWIRE_ADMIN_STATS_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin stats [FILE]: how big the list is, when it comes round
// again, its longest lines and its duplicates.
extern const Subcommand kStatsCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_STATS_COMMAND_H_
