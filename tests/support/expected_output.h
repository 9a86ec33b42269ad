#ifndef GAGWIRE_TESTS_SUPPORT_EXPECTED_OUTPUT_H_
#define GAGWIRE_TESTS_SUPPORT_EXPECTED_OUTPUT_H_

#include <cstdint>
#include <string>

#include "textio/failure_report.h"
#include "textio/run_error.h"

namespace gagwire::testing {

// The seven heading lines of the display file, typed out here rather than
// taken from the program, so a test compares against the format itself.
inline std::string display_heading() {
  const std::string rule(33, '\xC4');
  return "\r\n\r\n\r\n@X07@X1E\xDA" + rule + "\xBF@X07\r\n" +
         "@X07@X1E\xB3GagWIRE - PCBoard Joke of the day\xB3@X07\r\n" + "@X07@X1E\xC0" + rule +
         "\xD9@X07\r\n\r\n";
}

// The whole display file for a joke whose first line, already trimmed, is
// `first` and whose second line is `second`.
inline std::string display_file_for(const std::string& first, const std::string& second) {
  return display_heading() + "@X0A" + first + "@X70@X07\r\n" + "@X0E" + second +
         "@X07\r\n@X07\r\n\r\n";
}

// The failure report for `number` raised at `site`.
inline std::string report(std::uint16_t number, Site site) {
  return failure_report({number, site});
}

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_EXPECTED_OUTPUT_H_
