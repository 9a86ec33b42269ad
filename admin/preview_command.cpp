/*
 * Reads a display file and draws it in one of two ways: as text, with or without colour sequences,
 * or cell by cell on a console that does not act on such sequences. The arguments are settled
 * before the file is opened. A reading failure is held back until the lines read so far are drawn,
 * so a file that breaks off partway still shows its beginning.
 */
#include "admin/preview_command.h"

#include <optional>
#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/preview/display_file_reading.h"
#include "app/board.h"
#include "app/display_file.h"
#include "app/failure_explanation.h"
#include "platform/cell_console.h"
#include "platform/console.h"
#include "screen/cp437.h"
#include "screen/terminal_text.h"

namespace gagwire::admin {
namespace {

enum Option { kColor = 1 };

// Both spellings carry the same id, so looking up kColor finds either one.
constexpr OptionDefinition kOptions[] = {
    {kColor, 0, "color", OptionDefinition::Argument::kOptional},
    {kColor, 0, "colour", OptionDefinition::Argument::kOptional},
};

bool wants_colour(const ParsedArguments& arguments, bool output_is_terminal) {
  if (!arguments.has(kColor)) return output_is_terminal;
  // "--color" alone means always, as in GNU ls.
  const std::string when = arguments.last(kColor).value_or("always");
  // Each group takes the synonyms GNU ls takes; the error below names just the first word of each.
  if (when == "always" || when == "yes" || when == "force") return true;
  if (when == "never" || when == "no" || when == "none") return false;
  if (when == "auto" || when == "tty" || when == "if-tty") return output_is_terminal;
  throw UsageError{"invalid argument " + quoted_argument(when) +
                   " for '--color'\nValid arguments are: 'always', 'never', 'auto'"};
}

int run_preview(const ParsedArguments& arguments, AdminIo& io) {
  // The first operand is the file, so the second is the first one too many and the one to name.
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const bool colour = wants_colour(arguments, io.output_is_terminal);
  const std::string file = arguments.operands.empty() ? kDisplayFileName : arguments.operands[0];
  std::vector<std::string> lines;
  const std::optional<RunError> failure = read_display_file(io.files, file, lines);
  // A console that would print colour sequences as text is drawn in its
  // own text colours instead.
  const TerminalSequences sequences;
  // With colour off, the text branch serves such a console as well, since its own colours are not
  // needed.
  if (colour && !sequences.acted_on()) {
    // write_console_line is not handed io.output, so whatever that stream still buffers must go
    // out first to keep its place above the picture.
    io.output.flush();
    for (const std::vector<Cell>& row : display_file_rows(lines)) {
      std::vector<ConsoleCell> cells;
      for (const Cell& cell : row) {
        // An attribute of 9E (hexadecimal) gives foreground 14 from its low four bits and
        // background 1 from the next three; the top bit, blink, is masked off because a
        // ConsoleCell is given just the two colours here.
        cells.push_back({cp437_code_point(cell.code),
                         static_cast<std::uint8_t>(cell.attribute & 0x0F),
                         static_cast<std::uint8_t>(cell.attribute >> 4 & 0x07)});
      }
      write_console_line(cells);
    }
  } else {
    io.output << terminal_lines(display_file_rows(lines), colour);
    // The failure below goes to another stream, so the picture is pushed out first to come before
    // it.
    io.output.flush();
  }
  if (failure) {
    Diagnostics diagnostics(io.errors);
    // In the words, causes and hints of gagwire's own line for the failure.
    diagnostics.fail(
        file, std::string(lines.empty() ? "cannot open it: " : "cannot read it to its end: ") +
                  explain_run_error(*failure).cause_and_hint());
    return kProblems;
  }
  return kAllWell;
}

}  // namespace

const Subcommand kPreviewCommand = {
    "preview",
    "show the display file in colour as callers see it",
    "preview [--color[=WHEN]] [FILE]",
    "Show the display file FILE (default GAGWIRE.PCB) in the terminal as the\n"
    "board's callers see it: code page 437 as its glyphs, the board's @X colour\n"
    "codes as the colours and blink of a PC text screen, other @ text as it\n"
    "stands, lines wrapped at 80 columns. Control bytes show as their glyphs and\n"
    "never reach the terminal.\n"
    "\n"
    "      --color[=WHEN]  colour the output: 'always' (the default for --color\n"
    "                      alone), 'never', or 'auto' (when standard output is\n"
    "                      a terminal, the default without --color)\n"
    "\n"
    "Exit status: 0 when the file was shown, 1 when it could not be read.\n",
    kOptions,
    run_preview,
};

}  // namespace gagwire::admin
