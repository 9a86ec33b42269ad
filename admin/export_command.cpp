#include "admin/export_command.h"

#include <string>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/replace_file.h"
#include "admin/common/user_paths.h"
#include "admin/encoding/cp437_encoding.h"
#include "admin/import/given_back.h"
#include "admin/list/foreign_text_rules.h"
#include "admin/list/joke_list.h"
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

// Whether `list` can be exported, told on `diagnostics` when it cannot:
// it must be read, and a list without a single CR is one line to the board
// and to export, which needs converting, not exporting.
bool exportable(const ListScan& list, const std::string& file, Diagnostics& diagnostics) {
  if (list.end == ListScan::End::kFailed && list.lines.empty()) {
    diagnostics.fail(file, std::string(list.opened ? "cannot read it: " : "cannot open it: ") +
                               list.failure_text);
    return false;
  }
  if (list.lf_alone()) {
    diagnostics.report(file, {Severity::kError, 1,
                              "the lines end with LF alone and there is no CR in the file, so "
                              "it reads as one line: convert it first with: " +
                                  list_mend_command(file)});
    return false;
  }
  return true;
}

// A list without its marker is exported whole, with a warning on its last
// line, where the marker is missing, or where reading stopped.
void warn_of_missing_marker(const ListScan& list, const std::string& file,
                            Diagnostics& diagnostics) {
  if (list.marker) return;
  if (list.end != ListScan::End::kEndOfFile) {
    diagnostics.report(file, {Severity::kWarning, list.editor_line(list.lines.size()),
                              "the file cannot be read past this line: only the lines before "
                              "it are exported"});
    return;
  }
  diagnostics.report(
      file, {Severity::kWarning, list.editor_line(list.lines.empty() ? 0 : list.lines.size() - 1),
             "no end-of-list marker: every line is exported"});
}

// The jokes of `list` up to its marker as UTF-8 paragraphs, each line that
// import would not give back the same named with a warning.
std::string exported_text(const ListScan& list, const std::string& file, Diagnostics& diagnostics) {
  const std::size_t end = list.marker ? *list.marker : list.lines.size();
  std::string text;
  for (std::size_t i = 0; i < end; ++i) {
    if (i > 0 && i % 2 == 0) text += '\n';
    const std::string_view line = list.lines[i];
    if (why_not_given_back(line, i % 2 == 0)) {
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
  return text;
}

// `text` on standard output, or replacing the file `out`.
int written(const std::string& text, const std::optional<std::string>& out, AdminIo& io,
            Diagnostics& diagnostics) {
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

int run_export(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.size() > 1) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[1])};
  }
  const std::string file = arguments.operands.empty() ? kDataFileName : arguments.operands[0];
  Diagnostics diagnostics(io.errors);
  const ListScan list = read_list(io.files, file);
  if (!exportable(list, file, diagnostics)) return kProblems;
  warn_of_missing_marker(list, file, diagnostics);
  return written(exported_text(list, file, diagnostics), arguments.last(kOutput), io, diagnostics);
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
