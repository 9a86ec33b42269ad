#ifndef GAGWIRE_ADMIN_RENDER_PIPE_CODES_H_
#define GAGWIRE_ADMIN_RENDER_PIPE_CODES_H_

#include <string>
#include <vector>

#include "screen/cell.h"

namespace gagwire::admin {

// The rows of a caller's screen as a display file of the boards that take
// pipe codes: code page 437 bytes and, where the colour changes, "|00" to
// "|15" for the foreground, "|16" to "|23" for the background and "|24"
// to "|31" for a background that blinks (bright on a board set for iCE
// colours). Rows are laid out as ansi_art_file() lays them out, and the
// colours are set back to light grey on black at the end. A "|" of the
// text that two digits follow gets a colour code after the first digit,
// so that the board cannot take the three for a code.
std::string pipe_code_file(const CellRows& rows);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_RENDER_PIPE_CODES_H_
