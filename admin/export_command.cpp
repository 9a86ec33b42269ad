#include "admin/export_command.h"

#include <string>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/replace_file.h"
#include "admin/common/user_paths.h"
#include "admin/encoding/cp437_encoding.h"
#include "admin/list/joke_list.h"
#include "admin/list/line_rules.h"
#include "app/board.h"
#include "platform/text_lines.h"
#include "textio/failure_report.h"

namespace gagwire::admin {
namespace {

enum Option { kOutput = 1 };

constexpr OptionDefinition kOptions[] = {
    {kOutput, 'o', "output", OptionDefinition::Argument::kRequired},
};

// Every access to the board's files.
ListScan read_list(FileSystem& host, const std::string& file) {
  UserPaths paths(host);
  return scan_list(paths, paths.name_for(file), false);
}

// Whether import reads `line` back as the same bytes.
bool comes_back(std::string_view line, bool first_line) {
  return !is_blank_line(line) && line != "%" &&
         joke_line_findings(line, first_line, false).empty() && !marker_likeness(line);
}

int run_export(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const std::string file = arguments.operands.empty() ? kDataFileName : arguments.operands[0];
  Diagnostics diagnostics(io.errors);
  const ListScan list = read_list(io.files, file);
  if (list.end == ListScan::End::kFailed && list.lines.empty()) {
    diagnostics.fail(file, std::string(list.opened ? "cannot read it: " : "cannot open it: ") +
                               list.failure_text);
    return kProblems;
  }
  // A list without a single CR is one line to the board and to export:
  // it needs converting, not exporting.
  if (list.lf_alone()) {
    diagnostics.report(file, {Severity::kError, 1,
                              "the lines end with LF alone and there is no CR in the file, so "
                              "it reads as one line: convert it first with: gagwire-admin "
                              "import " +
                                  file + " -o " + file});
    return kProblems;
  }
  if (list.end != ListScan::End::kEndOfFile && !list.marker) {
    diagnostics.report(file, {Severity::kWarning, list.editor_line(list.lines.size()),
                              "the file cannot be read past this line: only the lines before "
                              "it are exported"});
  } else if (!list.marker) {
    // Named on the list's last line, where the marker is missing.
    diagnostics.report(
        file, {Severity::kWarning, list.editor_line(list.lines.empty() ? 0 : list.lines.size() - 1),
               "no end-of-list marker: every line is exported"});
  }

  const std::size_t end = list.marker ? *list.marker : list.lines.size();
  std::string text;
  for (std::size_t i = 0; i < end; ++i) {
    if (i > 0 && i % 2 == 0) text += '\n';
    const std::string_view line = list.lines[i];
    if (!comes_back(line, i % 2 == 0)) {
      diagnostics.report(
          file, {Severity::kWarning, list.editor_line(i),
                 "joke " + std::to_string(i / 2 + 1) + "'s " + (i % 2 == 0 ? "first" : "second") +
                     " line will not come back the same from import (see "
                     "gagwire-admin check " +
                     file + ")"});
    }
    text += utf8_from_cp437(line);
    text += '\n';
  }
  if (end % 2 == 1) {
    diagnostics.report(
        file, {Severity::kWarning, list.editor_line(end - 1), "the last joke has no second line"});
  }

  const std::optional<std::string> out = arguments.last(kOutput);
  if (!out || *out == "-") {
    io.output << text;
    return kAllWell;
  }
  // A file for the host's editors, in the host's line ends; import takes
  // either.
  if (std::optional<FailureExplanation> failure =
          replace_file_contents(io.files, *out, host_text(text))) {
    diagnostics.fail(*failure);
    return kProblems;
  }
  return kAllWell;
}

}  // namespace

const Subcommand kExportCommand = {
    "export",
    "write the joke list as UTF-8 text for editing",
    "export [-o OUT] [FILE]",
    "Write the joke list FILE (default GAGWIRE.DAT) as UTF-8 text with the\n"
    "system's line ends, one joke per paragraph, as import reads it: edit it in\n"
    "any editor and import it again. The jokes up to the end-of-list marker are\n"
    "written; lines that import would not give back byte for byte are named on\n"
    "standard error.\n"
    "\n"
    "  -o, --output=OUT   write to OUT, replacing it whole, instead of standard\n"
    "                     output\n"
    "\n"
    "Exit status: 0 when the text was written, 1 when it was not.\n",
    kOptions,
    run_export,
};

}  // namespace gagwire::admin
