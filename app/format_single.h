#ifndef GAGWIRE_APP_FORMAT_SINGLE_H_
#define GAGWIRE_APP_FORMAT_SINGLE_H_

#include <string>

namespace gagwire {

// The counter's number text: a sign position ("-" or a blank) and the
// value rounded to 7 significant digits, halves away from zero, in plain
// form (" 1234567", " .5") or exponent form (" 1E+07", "-3.402823E+38").
// `value` is finite: the run raises Overflow before it could hold anything
// else.
std::string format_single(float value);

}  // namespace gagwire

#endif  // GAGWIRE_APP_FORMAT_SINGLE_H_
