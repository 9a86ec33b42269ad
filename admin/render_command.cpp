/*
 * Writes one display file in several formats in a single run. The options are first turned into a
 * list of outputs, each a path and a function that makes the bytes from the rows, and wrong usage
 * is thrown as UsageError at that stage. Only then is the display file read and laid out as rows,
 * once, and the same rows are handed to each writer in turn. A new format needs an option, a case
 * in outputs_asked() and a writer that takes the rows.
 */
#include "admin/render_command.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/replace_file.h"
#include "admin/encoding/cp437_encoding.h"
#include "admin/encoding/utf8.h"
#include "admin/preview/display_file_reading.h"
#include "admin/render/ansi_art.h"
#include "admin/render/ctrl_a_codes.h"
#include "admin/render/pipe_codes.h"
#include "admin/render/plain_text.h"
#include "admin/render/web_page.h"
#include "app/board.h"
#include "app/display_file.h"
#include "app/failure_explanation.h"
#include "platform/text_lines.h"
#include "screen/cell.h"

namespace gagwire::admin {
namespace {

// The numbers tie the option table to the switch in outputs_asked(). Both spellings of the iCE
// option share one number, so the code asks for it once.
enum Option { kAnsi = 1, kText, kHtml, kPipe, kCtrlA, kEncoding, kTitle, kAuthor, kGroup, kIce };

constexpr OptionDefinition kOptions[] = {
    {kAnsi, 0, "ansi", OptionDefinition::Argument::kRequired},
    {kText, 0, "text", OptionDefinition::Argument::kRequired},
    {kHtml, 0, "html", OptionDefinition::Argument::kRequired},
    {kPipe, 0, "pipe", OptionDefinition::Argument::kRequired},
    {kCtrlA, 0, "ctrl-a", OptionDefinition::Argument::kRequired},
    {kEncoding, 0, "encoding", OptionDefinition::Argument::kRequired},
    {kTitle, 0, "title", OptionDefinition::Argument::kRequired},
    {kAuthor, 0, "author", OptionDefinition::Argument::kRequired},
    {kGroup, 0, "group", OptionDefinition::Argument::kRequired},
    {kIce, 0, "ice-colors"},
    {kIce, 0, "ice-colours"},
};

// One file to write: where, and the writer of its format.
struct Output {
  // "-" stands for standard output.
  std::string path;
  std::function<std::string(const CellRows&)> write;
};

// Folds ASCII letters only, whatever the locale; other bytes stay as they are.
std::string lower_case(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Accepts a few spellings in any letter case: "Utf-8" folds to "utf-8" and is taken. An error
// quotes the name as the user typed it, which is why the folded form is kept apart.
TextEncoding text_encoding(const ParsedArguments& arguments) {
  const std::string name = arguments.last(kEncoding).value_or("cp437");
  const std::string folded = lower_case(name);
  if (folded == "cp437" || folded == "ibm437" || folded == "437") return TextEncoding::kCp437;
  if (folded == "utf-8" || folded == "utf8") return TextEncoding::kUtf8;
  throw UsageError{"invalid argument " + quoted_argument(name) +
                   " for '--encoding'\nValid arguments are: 'CP437', 'UTF-8'"};
}

// A text the user typed for the art's record, in code page 437, which
// must fit the record's field of `width` bytes.
std::string record_text(const ParsedArguments& arguments, int option, std::string_view name,
                        std::size_t width, std::string_view fallback = {}) {
  // When the option is given more than once, the last one counts. The fallback is returned without
  // the checks below, so the caller must pass one that fits the field.
  const std::optional<std::string> typed = arguments.last(option);
  if (!typed) return std::string(fallback);
  if (!is_utf8(*typed)) throw UsageError{"the text of '--" + std::string(name) + "' is not UTF-8"};
  std::string text;
  for (std::string_view rest = *typed; !rest.empty();) {
    // The dereference relies on the is_utf8() check above, which has already refused text that
    // cannot be decoded.
    const Utf8Char next = *decode_utf8(rest);
    const std::optional<std::string> form = cp437_form(next.code);
    if (!form) {
      throw UsageError{"the text of '--" + std::string(name) + "' holds " +
                       code_point_name(next.code) + ", which code page 437 lacks"};
    }
    text += *form;
    rest.remove_prefix(next.length);
  }
  // The width is measured after the conversion, because the record counts code page 437 bytes: "é"
  // takes two bytes in UTF-8 but one here. Text that is too long is refused rather than cut.
  if (text.size() > width) {
    throw UsageError{"the text of '--" + std::string(name) + "' is " + std::to_string(text.size()) +
                     " characters long; the art's record holds " + std::to_string(width)};
  }
  return text;
}

// Today in the host's time zone, as the art's record dates it: "20270103".
std::string today() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (!local) local = std::gmtime(&now);  // a host that knows no time zone
  // Eight digits and the closing zero fill the nine bytes exactly. If neither call gives a time,
  // the text stays empty.
  char text[9] = "";
  if (local) std::strftime(text, sizeof text, "%Y%m%d", local);
  return text;
}

// Turns the parsed options into outputs, in the order they were typed. Options that only adjust a
// format, such as the title, are gathered first, so they apply wherever they stand on the command
// line.
std::vector<Output> outputs_asked(const ParsedArguments& arguments) {
  // Checked before anything is read, so that a wrong word writes nothing.
  // The art's record holds only what fits it; a page's title any text.
  AnsiArtOptions art;
  // The limits of the record are checked only when ANSI art is asked for, so a title of 50
  // characters is accepted for a web page alone.
  if (arguments.has(kAnsi)) {
    art = {record_text(arguments, kTitle, "title", 35, kDisplayFileHeading),
           record_text(arguments, kAuthor, "author", 20),
           record_text(arguments, kGroup, "group", 20), today(), arguments.has(kIce)};
  }
  const WebPageOptions page{arguments.last(kTitle).value_or(kDisplayFileHeading),
                            arguments.has(kIce)};
  // The page keeps its title in UTF-8, so here the text is checked but not converted.
  if (!is_utf8(page.title)) throw UsageError{"the text of '--title' is not UTF-8"};
  // A wrong encoding name is refused even when no --text is given.
  const TextEncoding encoding = text_encoding(arguments);

  std::vector<Output> outputs;
  int to_standard_output = 0;
  // Each format option adds an output of its own, so --html=a --html=b writes two pages, while for
  // --title only the last one counts.
  for (const ParsedOption& option : arguments.options) {
    std::function<std::string(const CellRows&)> write;
    switch (option.id) {
      case kAnsi:
        // The options are captured by value, because the writer is called after this function has
        // returned.
        write = [art](const CellRows& rows) { return ansi_art_file(rows, art); };
        break;
      case kText: {
        // The board's files keep CR LF. Text in UTF-8 is for mail and
        // editors: in a file in the host's line ends, on standard output
        // in LF, byte for byte what the preview writes there.
        std::string_view line_end = "\r\n";
        if (encoding == TextEncoding::kUtf8) line_end = *option.value == "-" ? "\n" : kHostLineEnd;
        write = [encoding, line_end](const CellRows& rows) {
          return plain_text_file(rows, encoding, line_end);
        };
        break;
      }
      case kHtml:
        write = [page](const CellRows& rows) { return web_page(rows, page); };
        break;
      case kPipe:
        write = pipe_code_file;
        break;
      case kCtrlA:
        write = ctrl_a_code_file;
        break;
      default:
        // Skips the options that name no output. It must come before the value is dereferenced
        // below, since the iCE option takes no argument.
        continue;
    }
    // The count goes up only for "-", as the second test is not reached for other paths. Two
    // formats in one stream could not be told apart.
    if (*option.value == "-" && ++to_standard_output > 1)
      throw UsageError{"only one format can go to standard output"};
    outputs.push_back({*option.value, std::move(write)});
  }
  if (outputs.empty())
    throw UsageError{
        "no format asked for: name a file with --ansi, --text, --html, --pipe or "
        "--ctrl-a"};
  return outputs;
}

// Usage errors leave by exception before the display file is read; failures of files are reported
// through the diagnostics and give kProblems.
int run_render(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const std::vector<Output> outputs = outputs_asked(arguments);
  const std::string file = arguments.operands.empty() ? kDisplayFileName : arguments.operands[0];
  Diagnostics diagnostics(io.errors);
  std::vector<std::string> lines;
  // Half a display file is no joke of the day: nothing is written.
  if (const std::optional<RunError> failure = read_display_file(io.files, file, lines)) {
    // Lines already read tell the two failures apart: with none the message says the file cannot
    // be opened, with some that it cannot be read to its end.
    diagnostics.fail(
        file, std::string(lines.empty() ? "cannot open it: " : "cannot read it to its end: ") +
                  explain_run_error(*failure).cause_and_hint() + "; nothing was written");
    return kProblems;
  }
  const CellRows rows = display_file_rows(lines);
  int status = kAllWell;
  // A file that cannot be replaced does not stop the others. The status keeps the failure even
  // when later outputs succeed, so with three files and the second failing, the first and third
  // are still written and the result is kProblems.
  for (const Output& output : outputs) {
    const std::string bytes = output.write(rows);
    if (output.path == "-") {
      io.output << bytes;
      io.output.flush();
    } else if (std::optional<FailureExplanation> failure =
                   replace_file_contents(io.files, output.path, bytes)) {
      diagnostics.fail(*failure);
      status = kProblems;
    }
  }
  return status;
}

}  // namespace

const Subcommand kRenderCommand = {
    "render",
    "write the display file as ANSI art, plain text or a web page",
    "render [--ansi=OUT] [--text=OUT] [--html=OUT]\n"
    "       [--pipe=OUT] [--ctrl-a=OUT] [--encoding=ENC] [--title=TEXT]\n"
    "       [--author=TEXT] [--group=TEXT] [--ice-colors] [FILE]",
    "Write the display file FILE (default GAGWIRE.PCB) in the formats asked for,\n"
    "each to the file OUT named with it ('-' for standard output), replacing it\n"
    "whole as gagwire replaces its own. What is written shows the cells that\n"
    "'gagwire-admin preview' shows: the same glyphs, colours and rows.\n"
    "\n"
    "      --ansi=OUT       ANSI art (.ANS) in code page 437 with a SAUCE record\n"
    "      --text=OUT       the text without colours, in the encoding of --encoding\n"
    "      --html=OUT       a web page in UTF-8: no script, nothing fetched\n"
    "      --pipe=OUT       a display file in pipe colour codes (|00 to |31)\n"
    "      --ctrl-a=OUT     a display file in Ctrl-A colour codes\n"
    "      --encoding=ENC   the text's encoding: 'CP437' (the default, with CR LF\n"
    "                       line ends) or 'UTF-8' (with the system's line ends\n"
    "                       in a file)\n"
    "      --title=TEXT     the art's title and the page's (default the display\n"
    "                       file's heading); at most 35 characters in the art\n"
    "      --author=TEXT    the art's author; at most 20 characters\n"
    "      --group=TEXT     the art's group; at most 20 characters\n"
    "      --ice-colors     take blink for a bright background, in the art's\n"
    "                       record and on the page (also --ice-colours)\n"
    "\n"
    "Exit status: 0 when every file was written, 1 when the display file could\n"
    "not be read (then nothing is written) or a file could not be written.\n",
    kOptions,
    run_render,
};

}  // namespace gagwire::admin
