#include "platform/cell_console.h"

namespace gagwire {

// A POSIX console is a terminal: the run draws on it with control sequences.
std::unique_ptr<CellConsole> open_cell_console() { return nullptr; }

}  // namespace gagwire
