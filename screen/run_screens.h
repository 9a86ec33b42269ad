#ifndef GAGWIRE_SCREEN_RUN_SCREENS_H_
#define GAGWIRE_SCREEN_RUN_SCREENS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/text_screen.h"

namespace gagwire {

// The maker's texts shown by the run screens.
inline constexpr std::string_view kBanner = "GagWIRE Version 1.0 (C) 2026 GagWire Co";
inline constexpr std::string_view kCreatedNotice = "GagWIRE.PCB has been created";
inline constexpr std::string_view kBoardNotice = "GagWire Central BBS - (555) 010-0199";
inline constexpr std::string_view kPaymentNotice =
    "Send $1.00 to : GagWire Co, 100 Main Street, Anytown ST 00000 US";
inline constexpr std::string_view kResetMessage = "GagWIRE counter reset to 1";

// The width of each joke line's box. The box shows its line, and its
// shadow, only when the line is shorter than that (draw_box).
inline constexpr std::int16_t kJokeBoxWidth = 75;
// The longest joke line the screen shows in its box.
inline constexpr std::size_t kMaxShownLine = kJokeBoxWidth - 1;

// The screen steps of each run mode.

// The tall frame for a normal run, the short one for a no-board run.
void draw_main_frame(TextScreen& screen, bool no_board);
void show_banner(TextScreen& screen);
// `count` empty lines at the cursor.
void write_empty_lines(TextScreen& screen, int count);
void draw_joke_boxes(TextScreen& screen, std::string_view first_line, std::string_view second_line);
void draw_notice_boxes(TextScreen& screen);
// The cursor where a no-board run leaves it (row 15) or a normal run (row 24).
void park_cursor_no_board(TextScreen& screen);
void park_cursor_normal(TextScreen& screen);
// The reset run's frame with the banner, and later its message.
void draw_reset_frame(TextScreen& screen);
void show_reset_message(TextScreen& screen);

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_RUN_SCREENS_H_
