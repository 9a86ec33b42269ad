#ifndef GAGWIRE_ADMIN_RENDER_COMMAND_H_
#define GAGWIRE_ADMIN_RENDER_COMMAND_H_

#include "admin/subcommand.h"

namespace gagwire::admin {

// gagwire-admin render [--ansi=OUT] [--text=OUT] [--html=OUT] ... [FILE]:
// the display file written for other boards and for the web, each format
// to a file of its own.
extern const Subcommand kRenderCommand;

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_RENDER_COMMAND_H_
