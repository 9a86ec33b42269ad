#ifndef GAGWIRE_SCREEN_BOX_SPEC_H_
#define GAGWIRE_SCREEN_BOX_SPEC_H_

#include <cstdint>
#include <string_view>

namespace gagwire {

// The frame characters a box is drawn with. Any other style value draws no
// frame character at all, while the rest of the box is drawn as usual.
enum FrameStyle : std::int16_t {
  kDoubleFrame = 0,            // double lines all round
  kSingleFrame = 1,            // single lines all round
  kDoubleHorizontalFrame = 2,  // double horizontal, single vertical lines
  kDoubleVerticalFrame = 3,    // single horizontal, double vertical lines
};

// The twelve parameters of one draw_box call, in call order. Rows and
// columns are 1-based screen positions.
struct BoxSpec {
  std::int16_t top;     // row of the top border
  std::int16_t width;   // the right border stands in column left + width
  std::int16_t bottom;  // last inside row; the bottom border is below it
  std::int16_t left;    // column of the left border
  std::int16_t foreground;
  std::int16_t background;
  std::int16_t style;  // a FrameStyle, or any other value for no frame
  // 1: the inside is blanked and the title shown in the frame colours;
  // 0: no blanking, the title in light grey on black.
  std::int16_t fill;
  std::string_view title;
  std::int16_t shadow;  // 1: a shadow right of and below the box
  std::int16_t shadow_foreground;
  std::int16_t shadow_background;
};

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_BOX_SPEC_H_
