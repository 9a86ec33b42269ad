#ifndef GAGWIRE_ADMIN_RENDER_WEB_PAGE_H_
#define GAGWIRE_ADMIN_RENDER_WEB_PAGE_H_

#include <string>
#include <vector>

#include "screen/cell.h"

namespace gagwire::admin {

struct WebPageOptions {
  std::string title;  // UTF-8
  // The blink bit of a cell stands for a bright background, as on a
  // screen set for iCE colours; otherwise the cell's text blinks (unless
  // the reader asks for reduced motion).
  bool ice_colours = false;
};

// The rows of a caller's screen as one self-contained HTML page in UTF-8:
// no script and nothing fetched, the cells as text in a <pre> of class
// "gagwire-screen" in a monospace font that has the box-drawing glyphs,
// each run of cells of one colour a <span> of classes "gagwire-fgN" and
// "gagwire-bgN" (N the PC colour, 0-15) and "gagwire-blink", all styled
// in the page's own CSS with the VGA palette, which a site can override.
// The shades, frames and blocks of code page 437 are hidden from screen
// readers, so that they read the text alone.
std::string web_page(const CellRows& rows, const WebPageOptions& options);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_RENDER_WEB_PAGE_H_
