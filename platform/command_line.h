#ifndef GAGWIRE_PLATFORM_COMMAND_LINE_H_
#define GAGWIRE_PLATFORM_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace gagwire {

// The words of the process's command line, the program's name first, as
// UTF-8 text. `argc` and `argv` are main()'s: a POSIX host gives the words
// as they are; Windows reads them again as the wide text the user typed,
// since main()'s words come in the ANSI code page and lose every letter
// that code page lacks.
std::vector<std::string> command_line_words(int argc, char** argv);

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_COMMAND_LINE_H_
