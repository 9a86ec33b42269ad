#ifndef GAGWIRE_SCREEN_RUN_SCREENS_H_
#define GAGWIRE_SCREEN_RUN_SCREENS_H_

#include <string>
#include <string_view>

#include "screen/screen.h"

namespace gagwire {

// The maker's texts shown by the run screens.
inline constexpr std::string_view kBanner = "GagWIRE Version 1.0 (C) 2026 GagWire Co";
inline constexpr std::string_view kCreatedNotice = "GagWIRE.PCB has been created";
inline constexpr std::string_view kBoardNotice = "GagWire Central BBS - (555) 010-0199";
inline constexpr std::string_view kPaymentNotice =
    "Send $1.00 to : GagWire Co, 100 Main Street, Anytown ST 00000 US";
inline constexpr std::string_view kResetMessage = "GagWIRE counter reset to 1";

// The screen steps of each run mode. `box_title` is the run's box title:
// each step that draws a titled box sets it first, and the box routine
// empties it once written (a title too long for its box stays).

// The tall frame for a normal run, the short one for a no-board run.
void draw_main_frame(Screen& screen, bool no_board, std::string& box_title);
void show_banner(Screen& screen);
// `count` empty lines at the cursor.
void write_empty_lines(Screen& screen, int count);
void draw_joke_boxes(Screen& screen, const std::string& first_line,
                     const std::string& second_line, std::string& box_title);
void draw_notice_boxes(Screen& screen, std::string& box_title);
// The cursor where a no-board run leaves it (row 15) or a normal run (row 24).
void park_cursor_no_board(Screen& screen);
void park_cursor_normal(Screen& screen);
// The reset run's frame with the banner, and later its message.
void draw_reset_frame(Screen& screen, std::string& box_title);
void show_reset_message(Screen& screen);

}  // namespace gagwire

#endif  // GAGWIRE_SCREEN_RUN_SCREENS_H_
