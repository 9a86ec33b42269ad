#ifndef GAGWIRE_APP_OPTION_TEXT_H_
#define GAGWIRE_APP_OPTION_TEXT_H_

#include <string>
#include <string_view>

namespace gagwire {

enum class RunMode { kNormal, kNoBoard, kReset };

// The command line as one text: the program's arguments joined with single
// blanks, so `gagwire " /r"` and `gagwire /NOBBS /R` mean what they would
// as one typed line.
std::string command_line_text(int argc, const char* const* argv);

// The option text: leading blanks removed, cut at the first CR or NUL, and
// a-z folded to A-Z. Trailing blanks stay.
std::string option_text(std::string_view command_line);

// "/R" is the reset run, "/NOBBS" the no-board run, anything else normal.
RunMode run_mode(std::string_view option);

// The option texts that ask about the program instead of running it:
// "--HELP", "-H", "/?" and "-?" for the usage, "--VERSION" for the version.
enum class Question { kNone, kUsage, kVersion };
Question question(std::string_view option);

}  // namespace gagwire

#endif  // GAGWIRE_APP_OPTION_TEXT_H_
