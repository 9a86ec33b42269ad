/*
 * Draws the screen of a normal run by calling its drawing steps in a fixed order, from the clear
 * to the parked cursor. One `box_title`, empty at first, is handed to each step that takes it.
 */
#include "tests/support/run_screen_steps.h"

#include "screen/run_screens.h"

namespace gagwire::testing {

void draw_normal_run(Screen& screen, const std::string& first, const std::string& second) {
  std::string box_title;
  screen.clear();
  draw_main_frame(screen, false, box_title);
  show_banner(screen);
  write_empty_lines(screen, 2);
  draw_joke_boxes(screen, first, second, box_title);
  draw_notice_boxes(screen, box_title);
  park_cursor_normal(screen);
}

}  // namespace gagwire::testing
