#ifndef GAGWIRE_TESTS_SUPPORT_SAMPLE_BOARD_H_
#define GAGWIRE_TESTS_SUPPORT_SAMPLE_BOARD_H_

#include <string>

namespace gagwire::testing {

// The joke lists the board tests start from, typed out once.
inline constexpr char kTwoJokes[] =
    "First one\r\nPunch one\r\nSecond two\r\nPunch two\r\nJuM BoTaRi\r\n";
inline constexpr char kThreeJokes[] =
    "First one\r\nPunch one\r\nSecond two\r\nPunch two\r\nThird three\r\nPunch three\r\n"
    "JuM BoTaRi\r\n";
// The same with blanks around the second joke's lines, which the display
// file trims from the first line only.
inline constexpr char kThreeJokesWithBlanks[] =
    "First one\r\nPunch one\r\n  Second two  \r\n  Punch two  \r\nThird three\r\nPunch three\r\n"
    "JuM BoTaRi\r\n";

// A display file an earlier run left, longer than any that a run writes, so
// that one written in place over it must also be cut.
inline const std::string kOldDisplayFile(700, 'x');

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_SAMPLE_BOARD_H_
