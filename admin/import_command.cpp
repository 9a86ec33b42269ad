#include "admin/import_command.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "admin/admin_status.h"
#include "admin/diagnostics.h"
#include "admin/list_writer.h"
#include "admin/source_import.h"
#include "admin/text_source.h"

namespace gagwire::admin {
namespace {

enum Option { kOutput = 1, kAppend, kReplace, kFormat, kVerbose };

constexpr OptionDefinition kOptions[] = {
    {kOutput, 'o', "output", OptionDefinition::Argument::kRequired},
    {kAppend, 'a', "append"},
    {kReplace, 0, "replace"},
    {kFormat, 0, "format", OptionDefinition::Argument::kRequired},
    {kVerbose, 'v', "verbose"},
};

constexpr char kStandardInput[] = "-";
constexpr char kDefaultList[] = "GAGWIRE.DAT";

SourceFormat format_option(const ParsedArguments& arguments) {
  const std::optional<std::string> name = arguments.last(kFormat);
  if (!name || *name == "auto") return SourceFormat::kAuto;
  if (*name == "paragraph" || *name == "paragraphs") return SourceFormat::kParagraphs;
  if (*name == "fortune") return SourceFormat::kFortune;
  if (*name == "list") return SourceFormat::kList;
  throw UsageError{"invalid argument '" + *name +
                   "' for '--format'\nValid arguments are: 'auto', 'paragraph', 'fortune', 'list'"};
}

// The whole of a source file, read through the board's file system
// interface; standard input for "-".
std::optional<std::string> read_source(const std::string& path, AdminIo& io,
                                       Diagnostics& diagnostics) {
  if (path == kStandardInput) {
    std::string bytes(std::istreambuf_iterator<char>(io.input), {});
    if (io.input.bad()) {
      diagnostics.fail("standard input", "read error");
      return std::nullopt;
    }
    return bytes;
  }
  OpenResult opened = io.files.open_for_reading(path);
  if (!opened.file) {
    diagnostics.fail(path, host_error_text(opened.error));
    return std::nullopt;
  }
  std::string bytes;
  char block[65536];
  for (;;) {
    IoResult result = opened.file->read(block, sizeof block);
    if (result.error) {
      diagnostics.fail(path, host_error_text(result.error));
      return std::nullopt;
    }
    if (result.count == 0) break;
    bytes.append(block, result.count);
  }
  opened.file->close();
  return bytes;
}

int run_import(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.empty()) throw UsageError{"no source given"};
  const SourceFormat format = format_option(arguments);
  const std::string file = arguments.last(kOutput).value_or(kDefaultList);
  const bool replace = arguments.has(kReplace);
  const bool verbose = arguments.has(kVerbose);

  Diagnostics diagnostics(io.errors);
  std::vector<JokePair> jokes;
  std::vector<std::string> summaries;
  for (const std::string& path : arguments.operands) {
    const std::string name = path == kStandardInput ? "standard input" : path;
    std::optional<std::string> bytes = read_source(path, io, diagnostics);
    if (!bytes) continue;
    const ParsedSource source = parse_source(*bytes, format);
    if (!source.utf8) {
      diagnostics.report(name, {Severity::kNote, source.first_bad_utf8_line,
                                "not UTF-8 text: read as code page 437"});
    }
    for (const Finding& problem : source.problems) diagnostics.report(name, problem);
    const SourceImport result = import_source(name, source, replace, verbose, diagnostics);
    summaries.push_back(import_summary(name, source, result));
    jokes.insert(jokes.end(), result.jokes.begin(), result.jokes.end());
  }
  for (const std::string& summary : summaries) io.output << summary << '\n';
  if (diagnostics.errors() > 0) {
    io.errors << kProgramName << ": " << file << " is left as it was\n";
    return kProblems;
  }
  if (jokes.empty()) {
    diagnostics.fail(file, "no joke to write: it is left as it was");
    return kProblems;
  }
  std::optional<std::size_t> held =
      write_list(io.files, file, arguments.has(kAppend), jokes, diagnostics);
  if (!held) return kProblems;
  io.output << file << ": " << count_of(static_cast<int>(jokes.size()), "joke", "jokes")
            << (arguments.has(kAppend)
                    ? " added, " + std::to_string(*held + jokes.size()) + " in all"
                    : " written")
            << '\n';
  return kAllWell;
}

}  // namespace

const Subcommand kImportCommand = {
    "import",
    "build the joke list from UTF-8 text or fortune files",
    "import [OPTION]... SOURCE...",
    "Build a joke list that gagwire shows as written, from text as people write\n"
    "it today: UTF-8 (or code page 437) with LF, CR LF or CR line ends, one joke\n"
    "per paragraph, two lines each, a blank line between jokes. A SOURCE whose\n"
    "lines hold only '%' between entries is read as a fortune file, and one that\n"
    "ends with the marker line JuM BoTaRi as a joke list to convert. '-' reads\n"
    "standard input.\n"
    "\n"
    "Characters are converted to code page 437; curly quotes, dashes, the\n"
    "ellipsis and no-break spaces get their plain forms. Each line of the result\n"
    "has 74 characters or fewer: a joke that does not come as two such lines has\n"
    "its words set on two lines anew where that reads well, or is skipped with a\n"
    "message. The list is written with CR LF line ends and the end-of-list\n"
    "marker; nothing is written when there is an error.\n"
    "\n"
    "  -o, --output=FILE   write the list to FILE (default GAGWIRE.DAT)\n"
    "  -a, --append        add the jokes to the list in FILE, before its marker\n"
    "      --replace       write '?' for characters code page 437 cannot show,\n"
    "                      instead of failing\n"
    "      --format=FORMAT read every SOURCE as FORMAT: 'paragraph', 'fortune',\n"
    "                      'list', or 'auto' (the default, as above)\n"
    "  -v, --verbose       tell each skipped or rewrapped fortune entry too\n"
    "\n"
    "Exit status: 0 when the list was written, 1 when it was not.\n",
    kOptions,
    run_import,
    true,
};

}  // namespace gagwire::admin
