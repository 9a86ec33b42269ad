#ifndef GAGWIRE_SCREEN_DRAW_BOX_H_
#define GAGWIRE_SCREEN_DRAW_BOX_H_

#include <cstdint>

#include "screen/box_spec.h"
#include "screen/text_screen.h"
#include "textio/run_error.h"

namespace gagwire {

// Draws the frame of `box`, blanks its inside when asked, writes the title
// centred in it and, with the title, the shadow. A title as long as the
// width or longer is not written and takes the shadow with it. A box of
// width 79 never has a shadow. Leaves the colours at light grey on black and the cursor where
// the last write left it.
//
// Failures are raised at sites of the box module: 5 "Illegal function call"
// for a position off the screen or a colour out of range, 6 "Overflow" for
// a position outside the 16-bit range.
void draw_box(TextScreen& screen, const BoxSpec& box);

// The integer nearest to `value`, halves going to the even neighbour.
// Raises 6 "Overflow" at `site` when that lies outside -32768 to 32767, or
// when `value` is not a number.
std::int16_t round_half_even(float value, Site site);

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_DRAW_BOX_H_
