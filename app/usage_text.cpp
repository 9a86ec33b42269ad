/*
 * Holds the program's help and version texts and prints neither: the help is joined anew at each
 * call, since it includes what manual_name() returns, while the version text is fixed at compile
 * time.
 */
#include "app/usage_text.h"

#include "platform/manual_name.h"

namespace gagwire {

namespace {

// Ends with an empty line, so that the sentence usage_text() appends stands as a paragraph of its
// own.
constexpr std::string_view kUsage =
    "Usage: gagwire [/NOBBS | /R]\n"
    "Show the next joke of the joke list on the screen and write the board's\n"
    "display file, in the current directory.\n"
    "\n"
    "  (no option)  show the next joke and write GAGWIRE.PCB\n"
    "  /NOBBS       show the next joke on the screen only\n"
    "  /R           set the counter GAGWIRE.CNT back to 1\n"
    "  --help, /?   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Options are not case-sensitive; any other text runs a normal run.\n"
    "Files: GAGWIRE.DAT (the joke list), GAGWIRE.CNT (the counter),\n"
    "GAGWIRE.PCB (the display file), GAGWIRE.LCK (the lock of the board).\n"
    "Exit status: 0 after a normal run, 1 after a failure, which is also told\n"
    "on standard error.\n"
    "\n";

}  // namespace

std::string usage_text() {
  // Two lines, so that neither breaks in a window of 80 columns.
  return std::string(kUsage) + "See " + manual_name("gagwire") +
         " for the file formats,\nthe failure reports and scheduling.\n";
}

// GAGWIRE_VERSION must expand to a quoted string, as the compiler joins it to the literals beside
// it. The header's extern declaration gives this const external linkage; without it other files
// could not link to it.
const std::string_view kVersionText = "gagwire " GAGWIRE_VERSION
                                      "\n"
                                      "Copyright (C) 2026 GagWire Co\n"
                                      "License: MIT <https://opensource.org/license/mit>\n";

}  // namespace gagwire
