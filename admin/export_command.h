#ifndef GAGWIRE_ADMIN_EXPORT_COMMAND_H_
#define GAGWIRE_ADMIN_EXPORT_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin export [FILE] [-o OUT]: the list as UTF-8 paragraphs.
extern const Subcommand kExportCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_EXPORT_COMMAND_H_
