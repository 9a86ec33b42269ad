#include "screen/run_screens.h"

#include "screen/box_spec.h"
#include "screen/draw_box.h"
#include "screen/pc_colour.h"
#include "screen/run_screen_sites.h"

namespace gagwire {
namespace {

// Every box of the run screens: double horizontal and single vertical
// lines, the inside blanked, yellow on the given background, and a black
// shadow when asked for.
void draw_yellow_box(TextScreen& screen, std::int16_t top, std::int16_t width, std::int16_t bottom,
                     std::int16_t left, std::int16_t background, std::string_view title,
                     std::int16_t shadow) {
  draw_box(screen, BoxSpec{.top = top,
                           .width = width,
                           .bottom = bottom,
                           .left = left,
                           .foreground = kYellow,
                           .background = background,
                           .style = kDoubleHorizontalFrame,
                           .fill = 1,
                           .title = title,
                           .shadow = shadow,
                           .shadow_foreground = kBlack,
                           .shadow_background = kBlack});
}

// A box with one inside row, the title's own, and a shadow.
void draw_titled_box(TextScreen& screen, std::int16_t top, std::int16_t width, std::int16_t left,
                     std::int16_t background, std::string_view title) {
  draw_yellow_box(screen, top, width, static_cast<std::int16_t>(top + 1), left, background, title,
                  1);
}

}  // namespace

void draw_main_frame(TextScreen& screen, bool no_board) {
  draw_yellow_box(screen, 1, 79, no_board ? 12 : 22, 1, kBlue, "", 0);
}

void show_banner(TextScreen& screen) {
  screen.locate(2, 22, site::kBannerPosition);
  screen.set_color(kYellow, kBlue, site::kBannerColours);
  screen.print_line(kBanner);
  screen.set_color(kLightGrey, kBlack, site::kBannerColoursBack);
}

void write_empty_lines(TextScreen& screen, int count) {
  for (int i = 0; i < count; ++i) screen.print_line("");
}

void draw_joke_boxes(TextScreen& screen, std::string_view first_line,
                     std::string_view second_line) {
  draw_titled_box(screen, 4, kJokeBoxWidth, 3, kRed, first_line);
  draw_titled_box(screen, 9, kJokeBoxWidth, 3, kRed, second_line);
}

void draw_notice_boxes(TextScreen& screen) {
  draw_titled_box(screen, 14, 29, 3, kCyan, kCreatedNotice);
  draw_titled_box(screen, 14, 43, 35, kCyan, kBoardNotice);
  draw_titled_box(screen, 19, 75, 3, kCyan, kPaymentNotice);
}

void park_cursor_no_board(TextScreen& screen) { screen.locate(15, 1, site::kNoBoardPark); }

void park_cursor_normal(TextScreen& screen) { screen.locate(24, 1, site::kNormalPark); }

void draw_reset_frame(TextScreen& screen) {
  draw_yellow_box(screen, 1, 79, 2, 1, kBlue, kBanner, 0);
}

void show_reset_message(TextScreen& screen) {
  // The frame left the colours at light grey on black, which the message
  // keeps.
  write_empty_lines(screen, 3);
  screen.print_line(kResetMessage);
}

}  // namespace gagwire
