#ifndef GAGWIRE_ADMIN_IMPORT_COMMAND_H_
#define GAGWIRE_ADMIN_IMPORT_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin import SOURCE... [-o FILE]: a joke list that is right by
// construction, from text as people write it.
extern const Subcommand kImportCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_COMMAND_H_
