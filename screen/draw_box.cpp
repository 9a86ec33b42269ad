#include "screen/draw_box.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "screen/draw_box_sites.h"
#include "screen/pc_colour.h"

namespace gagwire {
namespace {

using namespace site;  // the routine's own sites, in draw_box_sites.h

constexpr int kNoShadowWidth = 79;  // a frame as wide as the screen
constexpr std::string_view kShadowCell = "\xB0";

struct FrameCharacters {
  std::string_view top_left;
  std::string_view horizontal;
  std::string_view top_right;
  std::string_view vertical;
  std::string_view bottom_left;
  std::string_view bottom_right;
};

// An unknown style has empty texts in place of the characters: writing
// them still moves the cursor and ends lines, but no cell changes.
FrameCharacters frame_characters(std::int16_t style) {
  switch (style) {
    case kDoubleFrame:
      return {"\xC9", "\xCD", "\xBB", "\xBA", "\xC8", "\xBC"};
    case kSingleFrame:
      return {"\xDA", "\xC4", "\xBF", "\xB3", "\xC0", "\xD9"};
    case kDoubleHorizontalFrame:
      return {"\xD5", "\xCD", "\xB8", "\xB3", "\xD4", "\xBE"};
    case kDoubleVerticalFrame:
      return {"\xD6", "\xC4", "\xB7", "\xBA", "\xD3", "\xBD"};
    default:
      return {};
  }
}

// Positions and counts are 16-bit integers: a sum or difference outside
// that range is an overflow, not a wrap.
std::int16_t in_range(int value, Site site) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    raise_run_error(kOverflow, site);
  }
  return static_cast<std::int16_t>(value);
}

float real(int value) { return static_cast<float>(value); }

}  // namespace

std::int16_t round_half_even(float value, Site site) {
  const float below = std::floor(value);
  const float fraction = value - below;  // exact: both lie on the same float grid
  float nearest = below;
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f)) nearest += 1.0f;
  // A value that is not a number fails both comparisons.
  if (!(nearest >= -32768.0f && nearest <= 32767.0f)) raise_run_error(kOverflow, site);
  return static_cast<std::int16_t>(nearest);
}

namespace {

// The loops along the borders, over the fill rows and along the shadow row
// count in single-precision reals and the shadow column in integers: the
// positions they give must be those of the box routine's own arithmetic,
// overflows included.

// The top line, both sides row by row, and the bottom line.
void draw_frame(TextScreen& screen, const BoxSpec& box, const FrameCharacters& frame) {
  screen.locate(box.top, box.left, kAtTopLeft);
  screen.print_inline(frame.top_left);
  for (float i = 1, last = real(in_range(box.width - 1, kTopLine)); i <= last; ++i) {
    screen.print_inline(frame.horizontal);
  }
  screen.print_line(frame.top_right);

  for (float h = box.top, last = real(in_range(box.bottom - 1, kSides)); h <= last; ++h) {
    screen.locate(round_half_even(h + 1, kAtLeftSide), box.left, kAtLeftSide);
    screen.print_line(frame.vertical);
    screen.locate(round_half_even(h + 1, kAtRightSide),
                  in_range(box.left + box.width, kAtRightSide), kAtRightSide);
    screen.print_line(frame.vertical);
  }

  screen.locate(in_range(box.bottom + 1, kAtBottomLeft), box.left, kAtBottomLeft);
  screen.print_inline(frame.bottom_left);
  for (float i = 1, last = real(in_range(box.width - 1, kBottomLine)); i <= last; ++i) {
    screen.print_inline(frame.horizontal);
  }
  screen.print_inline(frame.bottom_right);
}

// Blanks every row inside the frame.
void fill_inside(TextScreen& screen, const BoxSpec& box) {
  for (float r = real(in_range(box.top + 1, kFillRows)), last = box.bottom; r <= last; ++r) {
    screen.locate(round_half_even(r, kAtFillRow), in_range(box.left + 1, kAtFillRow), kAtFillRow);
    const int blanks = in_range(box.width - 1, kFillBlanks);
    screen.print_line(std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' '));
  }
}

// The shadow: a column right of the frame from the row below its top, and
// a row below it from the column right of its left side.
void draw_shadow(TextScreen& screen, const BoxSpec& box) {
  screen.set_color(box.shadow_foreground, box.shadow_background, kShadowColours);
  const std::int16_t rows = in_range(in_range(box.bottom - box.top, kShadowRows) + 1, kShadowRows);
  for (int k = 1; k <= rows; ++k) {
    const std::int16_t shadow_row = in_range(box.top + k, kAtShadowColumn);
    const std::int16_t shadow_column =
        in_range(in_range(box.left + box.width, kAtShadowColumn) + 1, kAtShadowColumn);
    screen.locate(shadow_row, shadow_column, kAtShadowColumn);
    screen.print_inline(kShadowCell);
  }
  screen.locate(in_range(box.bottom + 2, kAtShadowRow), in_range(box.left + 1, kAtShadowRow),
                kAtShadowRow);
  for (float i = 1, last = real(in_range(box.width + 1, kShadowRow)); i <= last; ++i) {
    screen.print_inline(kShadowCell);
  }
}

// The title centred in the box, and with it the shadow; neither for a
// title as long as the box is wide.
void write_title(TextScreen& screen, const BoxSpec& box) {
  const auto length = static_cast<int>(box.title.size());
  const std::int16_t half = round_half_even(real(length) / 2, kTitleHalf);
  if (length >= box.width) return;
  if (box.fill == 0) screen.set_color(kLightGrey, kBlack, kTitleColours);
  const std::int16_t row =
      round_half_even(real(in_range(box.top + box.bottom, kAtTitle)) / 2 + 0.5f, kAtTitle);
  const std::int16_t centre = round_half_even(real(box.width) / 2 + real(box.left), kAtTitle);
  screen.locate(row, in_range(centre - half, kAtTitle), kAtTitle);
  screen.print_line(box.title);
  if (box.width != kNoShadowWidth && box.shadow == 1) draw_shadow(screen, box);
}

}  // namespace

void draw_box(TextScreen& screen, const BoxSpec& box) {
  screen.set_color(box.foreground, box.background, kFrameColours);
  draw_frame(screen, box, frame_characters(box.style));
  if (box.fill == 1) fill_inside(screen, box);
  write_title(screen, box);
  screen.set_color(kLightGrey, kBlack, kPlainColours);
}

}  // namespace gagwire
