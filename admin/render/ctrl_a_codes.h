#ifndef GAGWIRE_ADMIN_RENDER_CTRL_A_CODES_H_
#define GAGWIRE_ADMIN_RENDER_CTRL_A_CODES_H_

#include <string>
#include <vector>

#include "screen/cell.h"

namespace gagwire::admin {

// The rows of a caller's screen as a display file of the boards that take
// Ctrl-A codes: code page 437 bytes and, where the colour changes, the
// byte 01 (hexadecimal) and a letter or digit: K, B, G, C, R, M, Y, W for
// the foreground, H for its bright half, 0 to 7 for the background (in
// the order black, red, green, brown, blue, magenta, cyan, light grey), I
// for blink and N for light grey on black, which the other codes start
// from when bright or blink goes. Rows are laid out as ansi_art_file()
// lays them out, and the colours are set back with N at the end. A byte
// 01 of the text is written as 01 and "A", its code for itself.
std::string ctrl_a_code_file(const CellRows& rows);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_RENDER_CTRL_A_CODES_H_
