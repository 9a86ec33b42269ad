#ifndef GAGWIRE_TESTS_SUPPORT_EXPECTED_OUTPUT_H_
#define GAGWIRE_TESTS_SUPPORT_EXPECTED_OUTPUT_H_

#include <cstdint>
#include <string>
#include <string_view>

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

// The line end of the text the programs under test write (help, reports
// on standard output, the lines on standard error): CR LF when the cross
// build says they are Windows programs, else LF.
#ifdef GAGWIRE_TARGET_CRLF
inline constexpr std::string_view kTargetLineEnd = "\r\n";
#else
inline constexpr std::string_view kTargetLineEnd = "\n";
#endif

// `text` as the programs under test write it, with every line end made LF;
// a LF that is not their line end is kept as "<stray LF>", so that a
// comparison with LF text shows it.
inline std::string lf_text(std::string_view text) {
  std::string lf;
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with(kTargetLineEnd)) {
      lf += '\n';
      at += kTargetLineEnd.size();
    } else if (text[at] == '\n') {
      lf += "<stray LF>";
      ++at;
    } else {
      lf += text[at++];
    }
  }
  return lf;
}

// The failure report for `number` raised at `site`.
inline std::string report(std::uint16_t number, Site site) {
  return failure_report({number, site});
}

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_EXPECTED_OUTPUT_H_
