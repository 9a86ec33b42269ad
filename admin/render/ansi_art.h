#ifndef GAGWIRE_ADMIN_RENDER_ANSI_ART_H_
#define GAGWIRE_ADMIN_RENDER_ANSI_ART_H_

#include <string>
#include <vector>

#include "screen/cell.h"

namespace gagwire::admin {

// What the art file's SAUCE record says about it. The texts are code page
// 437; each is cut to its field's width (35, 20 and 20 bytes).
struct AnsiArtOptions {
  std::string title;
  std::string author;
  std::string group;
  std::string date;  // "CCYYMMDD"
  // The blink bit of a cell stands for a bright background, as the record
  // tells renderers that follow it.
  bool ice_colours = false;
};

// The rows of a caller's screen as an ANSI art file (.ANS), as art tools
// write and render it: code page 437 bytes, SGR colour codes (bright
// foregrounds as bold, the blink bit as SGR 5, which renderers show as a
// bright background when the record asks for iCE colours), a code only
// where the colour changes, CR LF after each row shorter than 80 cells (a
// full row wraps by itself), the colours reset at the end, then the
// end-of-file byte 1A (hexadecimal) and the 128-byte SAUCE record:
// character data, ANSi, 80 columns, one line for each row, the font
// "IBM VGA". A cell of ESC or the end-of-file byte, which would end the
// art early or start a sequence, is written as a blank.
std::string ansi_art_file(const CellRows& rows, const AnsiArtOptions& options);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_RENDER_ANSI_ART_H_
