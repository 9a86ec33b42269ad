#ifndef GAGWIRE_TESTS_SUPPORT_RUN_SCREEN_STEPS_H_
#define GAGWIRE_TESTS_SUPPORT_RUN_SCREEN_STEPS_H_

#include <string>

#include "screen/screen.h"

namespace gagwire::testing {

// The joke pair of the golden normal screen.
inline const std::string kGoldenFirstLine = "Why did the modem cross the road?";
inline const std::string kGoldenSecondLine = "To get to the other sidetone.";

// The screen steps of a normal run in the order the run takes them; the
// file steps between them leave the screen alone.
void draw_normal_run(Screen& screen, const std::string& first = kGoldenFirstLine,
                     const std::string& second = kGoldenSecondLine);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_RUN_SCREEN_STEPS_H_
