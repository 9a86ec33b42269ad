#ifndef GAGWIRE_SCREEN_CELL_H_
#define GAGWIRE_SCREEN_CELL_H_

#include <cstdint>
#include <vector>

namespace gagwire {

// One character cell: a code-page 437 code and an attribute (bits 0-3
// foreground, 4-6 background, 7 blink; screen/attribute.h).
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// Rows of cells as a screen shows them, top to bottom, each from its first
// column; a row may be shorter than the screen is wide.
using CellRows = std::vector<std::vector<Cell>>;

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_CELL_H_
