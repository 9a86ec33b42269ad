#ifndef GAGWIRE_ADMIN_PREVIEW_COMMAND_H_
#define GAGWIRE_ADMIN_PREVIEW_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin preview [--color=WHEN] [FILE]: the display file in the
// terminal as a caller sees it.
extern const Subcommand kPreviewCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_PREVIEW_COMMAND_H_
