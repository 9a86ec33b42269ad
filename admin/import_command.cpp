#include "admin/import_command.h"

#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "admin/admin_status.h"
#include "admin/diagnostics.h"
#include "admin/joke_fitting.h"
#include "admin/joke_list.h"
#include "admin/line_rules.h"
#include "admin/shown_text.h"
#include "admin/text_source.h"
#include "admin/user_paths.h"
#include "admin/utf8.h"
#include "app/joke_selection.h"
#include "textio/failure_report.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

enum Option { kOutput = 1, kAppend, kReplace, kFormat, kVerbose };

constexpr OptionSpec kOptions[] = {
    {kOutput, 'o', "output", OptionSpec::Argument::kRequired},
    {kAppend, 'a', "append"},
    {kReplace, 0, "replace"},
    {kFormat, 0, "format", OptionSpec::Argument::kRequired},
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

// Why `line` would not check clean, in the words check uses, or would not
// come back from export; nothing when all is well.
std::optional<std::string> line_trouble(const std::string& line, bool first_line) {
  if (line == kEndOfListMarker) return "a line is the end-of-list marker's text";
  // Exported, such a line would make the text read as fortune entries.
  if (line == "%") return "a line holds only \"%\", which parts fortune entries";
  const std::vector<Finding> findings = joke_line_findings(line, first_line);
  if (!findings.empty()) {
    return (first_line ? "its first line " : "its second line ") + findings.front().text;
  }
  if (std::optional<std::string> likeness = marker_likeness(line)) {
    return "a line looks like the end-of-list marker (" + *likeness + ")";
  }
  return std::nullopt;
}

std::string entry_word(SourceFormat format, std::size_t count) {
  switch (format) {
    case SourceFormat::kFortune:
      return count == 1 ? "fortune entry" : "fortune entries";
    case SourceFormat::kList:
      return count == 1 ? "joke" : "jokes";
    default:
      return count == 1 ? "paragraph" : "paragraphs";
  }
}

std::string format_name(SourceFormat format) {
  switch (format) {
    case SourceFormat::kFortune:
      return "fortune entries";
    case SourceFormat::kList:
      return "a joke list";
    default:
      return "paragraphs";
  }
}

// "line 4", "lines 8-9".
std::string lines_text(const SourceEntry& entry) {
  if (entry.first_line == entry.last_line) return "line " + std::to_string(entry.first_line);
  return "lines " + std::to_string(entry.first_line) + "-" + std::to_string(entry.last_line);
}

// The jokes taken from one source, and what became of the rest.
struct SourceImport {
  std::vector<JokePair> jokes;
  std::size_t entries = 0;
  std::size_t wrapped = 0;
  std::map<std::string, std::size_t> skipped;  // reason -> count
  std::size_t replaced = 0;
};

SourceImport import_source(const std::string& name, const ParsedSource& source, bool replace,
                           bool verbose, Diagnostics& diagnostics) {
  SourceImport result;
  result.entries = source.entries.size();
  // A fortune file is someone else's collection, most of whose entries do
  // not fit: its skips are counted, and told one by one only on request.
  const bool tell = verbose || source.format != SourceFormat::kFortune;
  for (const SourceEntry& entry : source.entries) {
    FittedJoke joke = fit_joke(entry.lines, source.format != SourceFormat::kFortune);
    std::optional<std::string> trouble;
    if (joke.kind != FittedJoke::Kind::kSkipped) {
      trouble = line_trouble(joke.pair.first_line, true);
      if (!trouble) trouble = line_trouble(joke.pair.second_line, false);
    }
    if (joke.kind == FittedJoke::Kind::kSkipped || trouble) {
      const std::string reason = trouble ? *trouble : joke.reason;
      ++result.skipped[trouble ? "would not show as written" : joke.category];
      if (tell) {
        diagnostics.report(name, {Severity::kWarning, entry.first_line,
                                  "skipped the " + entry_word(source.format, 1) + " on " +
                                      lines_text(entry) + ": " + reason});
      }
      continue;
    }
    std::set<std::pair<int, std::string>> told;
    for (const Unmapped& character : entry.unmapped) {
      if (replace) {
        ++result.replaced;
        continue;
      }
      // Each character once for each line it stands on.
      if (!told.insert({character.line, character.character}).second) continue;
      std::string what;
      if (character.code == 0) {
        what = "the control byte " + quoted(character.character);
      } else if (character.code < 0x20 || (character.code >= 0x7F && character.code <= 0x9F)) {
        what = "the control character " + code_point_name(character.code);
      } else {
        what = quoted_utf8(character.character) + " (" + code_point_name(character.code) + ")";
      }
      diagnostics.report(name, {Severity::kError, character.line,
                                what + " has no form in code page 437; give --replace to "
                                       "write \"?\" in its place"});
    }
    if (joke.kind == FittedJoke::Kind::kWrapped) {
      ++result.wrapped;
      if (tell) {
        diagnostics.report(name, {Severity::kNote, entry.first_line,
                                  "set the " + entry_word(source.format, 1) + " on " +
                                      lines_text(entry) + " on two lines: " +
                                      quoted(joke.pair.first_line, 80) + " / " +
                                      quoted(joke.pair.second_line, 80)});
      }
    }
    result.jokes.push_back(std::move(joke.pair));
  }
  return result;
}

std::string import_summary(const std::string& name, const ParsedSource& source,
                           const SourceImport& result) {
  std::string text = name + ": " + std::to_string(result.entries) + " " +
                     entry_word(source.format, result.entries) + ": " +
                     std::to_string(result.jokes.size()) + " taken";
  if (result.wrapped > 0) text += " (" + std::to_string(result.wrapped) + " set on two lines anew)";
  std::size_t skipped = 0;
  for (const auto& [reason, count] : result.skipped) skipped += count;
  if (skipped > 0) {
    text += ", " + std::to_string(skipped) + " skipped (";
    bool first = true;
    for (const auto& [category, count] : result.skipped) {
      if (!first) text += ", ";
      text += std::to_string(count) + " " + category;
      first = false;
    }
    text += ")";
  }
  if (result.replaced > 0) {
    text += ", " + count_of(static_cast<int>(result.replaced), "character", "characters") +
            " written as \"?\"";
  }
  return text;
}

// What the list already holds when jokes are appended.
struct ListParts {
  std::vector<std::string> before_marker;
  std::vector<std::string> after_marker;
};

// Every access to the board's files: the list to append to, if asked,
// then the new list, written through the text-file service as the board
// writes its files (CR LF line ends). Returns the number of jokes the list
// held before, or nothing after telling why it could not be written.
std::optional<std::size_t> write_list(FileSystem& host, const std::string& file, bool append,
                                      const std::vector<JokePair>& jokes,
                                      Diagnostics& diagnostics) {
  UserPaths paths(host);
  const std::string name = paths.name_for(file);
  ListParts parts;
  if (append) {
    ListScan list = scan_list(paths, name, false);
    const bool missing = !list.opened && list.failure == kFileNotFound;
    if (!missing) {
      std::optional<std::string> trouble;
      if (list.end == ListScan::End::kFailed) {
        trouble = failure_message(list.failure);
      } else if (list.end == ListScan::End::kLineTooLong) {
        trouble = "a line is too long to read";
      } else if (!list.marker) {
        trouble = "it has no end-of-list marker where a first line is due";
      }
      if (trouble) {
        diagnostics.fail(file, "cannot append to it: " + *trouble + " (see gagwire-admin check " +
                                   file + ")");
        return std::nullopt;
      }
      parts.before_marker.assign(list.lines.begin(), list.lines.begin() + static_cast<long>(*list.marker));
      parts.after_marker.assign(list.lines.begin() + static_cast<long>(*list.marker) + 1, list.lines.end());
    }
  }
  TextFile text(paths);
  try {
    text.open_output(name, 1, kAdminSite);
    for (const std::string& line : parts.before_marker) text.print_line(1, line, kAdminSite);
    for (const JokePair& joke : jokes) {
      text.print_line(1, joke.first_line, kAdminSite);
      text.print_line(1, joke.second_line, kAdminSite);
    }
    text.print_line(1, kEndOfListMarker, kAdminSite);
    for (const std::string& line : parts.after_marker) text.print_line(1, line, kAdminSite);
    text.close(1, kAdminSite);
  } catch (const RunError& error) {
    diagnostics.fail(file, "cannot write it: " + std::string(failure_message(error.number)));
    return std::nullopt;
  }
  return parts.before_marker.size() / 2;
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
    summaries.push_back(import_summary(name, source, result) + " [" + format_name(source.format) +
                        "]");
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
  std::optional<std::size_t> held = write_list(io.files, file, arguments.has(kAppend), jokes, diagnostics);
  if (!held) return kProblems;
  io.output << file << ": " << count_of(static_cast<int>(jokes.size()), "joke", "jokes")
            << (arguments.has(kAppend) ? " added, " + std::to_string(*held + jokes.size()) + " in all"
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
};

}  // namespace gagwire::admin
