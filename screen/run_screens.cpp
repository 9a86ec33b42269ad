#include "screen/run_screens.h"

#include "screen/box_spec.h"
#include "screen/draw_box.h"

namespace gagwire {
namespace {

// The main sequence's own screen calls; the boxes fail at sites of the box
// routine instead.
constexpr Site kBannerPosition{Module::kGagwire, 0x00D2};
constexpr Site kBannerColours{Module::kGagwire, 0x00E1};
constexpr Site kBannerColoursBack{Module::kGagwire, 0x00FA};
constexpr Site kNoBoardPark{Module::kGagwire, 0x0527};
constexpr Site kNormalPark{Module::kGagwire, 0x05D9};

constexpr std::int16_t kBlue = 1;
constexpr std::int16_t kCyan = 3;
constexpr std::int16_t kRed = 4;

// Every box of the run screens: double horizontal and single vertical
// lines, the inside blanked, yellow on the given background, and a black
// shadow when asked for.
void draw_yellow_box(Screen& screen, std::int16_t top, std::int16_t width, std::int16_t bottom,
                     std::int16_t left, std::int16_t background, std::string& title,
                     std::int16_t shadow) {
  draw_box(screen, BoxSpec{.top = top,
                           .width = width,
                           .bottom = bottom,
                           .left = left,
                           .foreground = 14,
                           .background = background,
                           .style = kDoubleHorizontalFrame,
                           .fill = 1,
                           .title = title,
                           .shadow = shadow,
                           .shadow_foreground = 0,
                           .shadow_background = 0});
}

void draw_titled_box(Screen& screen, std::int16_t top, std::int16_t width, std::int16_t left,
                     std::int16_t background, std::string_view text, std::string& box_title) {
  box_title = std::string(text);
  // One inside row: the title's own.
  draw_yellow_box(screen, top, width, static_cast<std::int16_t>(top + 1), left, background,
                  box_title, 1);
}

}  // namespace

void draw_main_frame(Screen& screen, bool no_board, std::string& box_title) {
  box_title.clear();
  draw_yellow_box(screen, 1, 79, no_board ? 12 : 22, 1, kBlue, box_title, 0);
}

void show_banner(Screen& screen) {
  screen.locate(2, 22, kBannerPosition);
  screen.set_color(14, 1, kBannerColours);
  screen.print_line(kBanner);
  screen.set_color(7, 0, kBannerColoursBack);
}

void write_empty_lines(Screen& screen, int count) {
  for (int i = 0; i < count; ++i) screen.print_line("");
}

void draw_joke_boxes(Screen& screen, const std::string& first_line, const std::string& second_line,
                     std::string& box_title) {
  draw_titled_box(screen, 4, 75, 3, kRed, first_line, box_title);
  draw_titled_box(screen, 9, 75, 3, kRed, second_line, box_title);
}

void draw_notice_boxes(Screen& screen, std::string& box_title) {
  draw_titled_box(screen, 14, 29, 3, kCyan, kCreatedNotice, box_title);
  draw_titled_box(screen, 14, 43, 35, kCyan, kBoardNotice, box_title);
  draw_titled_box(screen, 19, 75, 3, kCyan, kPaymentNotice, box_title);
}

void park_cursor_no_board(Screen& screen) { screen.locate(15, 1, kNoBoardPark); }

void park_cursor_normal(Screen& screen) { screen.locate(24, 1, kNormalPark); }

void draw_reset_frame(Screen& screen, std::string& box_title) {
  box_title = std::string(kBanner);
  draw_yellow_box(screen, 1, 79, 2, 1, kBlue, box_title, 0);
}

void show_reset_message(Screen& screen) {
  // The frame left the colours at light grey on black, which the message
  // keeps.
  write_empty_lines(screen, 3);
  screen.print_line(kResetMessage);
}

}  // namespace gagwire
