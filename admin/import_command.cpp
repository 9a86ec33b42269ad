#include "admin/import_command.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/user_paths.h"
#include "admin/encoding/utf8.h"
#include "admin/forecast/forecast_text.h"
#include "admin/forecast/run_forecast.h"
#include "admin/import/source_import.h"
#include "admin/import/text_source.h"
#include "admin/list/joke_identity.h"
#include "admin/list/joke_list.h"
#include "admin/list/list_backup.h"
#include "admin/list/list_writer.h"
#include "app/board.h"
#include "app/shown_name.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

enum Option { kOutput = 1, kAppend, kReplace, kFormat, kVerbose, kFrom };

constexpr OptionDefinition kOptions[] = {
    {kOutput, 'o', "output", OptionDefinition::Argument::kRequired},
    {kAppend, 'a', "append"},
    {kReplace, 0, "replace"},
    {kFormat, 0, "format", OptionDefinition::Argument::kRequired},
    {kVerbose, 'v', "verbose"},
    {kFrom, 0, "from", OptionDefinition::Argument::kRequired},
};

constexpr char kStandardStream[] = "-";

SourceFormat format_option(const ParsedArguments& arguments) {
  const std::optional<std::string> name = arguments.last(kFormat);
  if (!name || *name == "auto") return SourceFormat::kAuto;
  if (*name == "paragraph" || *name == "paragraphs") return SourceFormat::kParagraphs;
  if (*name == "fortune") return SourceFormat::kFortune;
  if (*name == "list") return SourceFormat::kList;
  throw UsageError{"invalid argument " + quoted_argument(*name) +
                   " for '--format'\nValid arguments are: 'auto', 'paragraph', 'fortune', 'list'"};
}

std::optional<Encoding> from_option(const ParsedArguments& arguments) {
  const std::optional<std::string> name = arguments.last(kFrom);
  if (!name) return std::nullopt;
  if (std::optional<Encoding> encoding = encoding_named(*name)) return encoding;
  throw UsageError{"invalid argument " + quoted_argument(*name) +
                   " for '--from'\nValid arguments are: " + kEncodingNames};
}

// The whole of a source; standard input for "-".
std::optional<std::string> read_source(const std::string& path, AdminIo& io,
                                       Diagnostics& diagnostics) {
  if (path != kStandardStream) return read_whole_file(path, io, diagnostics);
  std::string bytes(std::istreambuf_iterator<char>(io.input), {});
  if (io.input.bad()) {
    diagnostics.fail("standard input", "read error");
    return std::nullopt;
  }
  return bytes;
}

// The notes on how a source was read: the encoding where it was not plain
// UTF-8, and what reading took out.
void tell_reading(const std::string& name, const ParsedSource& source, Diagnostics& diagnostics) {
  if (!source.encoding.why.empty()) {
    diagnostics.report(
        name, {Severity::kNote, 0,
               "read as " + std::string(encoding_text(source.encoding.encoding)) + ", from " +
                   source.encoding.why + "; give --from=ENCODING to read it otherwise (" +
                   kEncodingNames + ")"});
  }
  const auto kinds = [](const Dropped& dropped) {
    std::string text;
    for (char32_t code : dropped.kinds) text += (text.empty() ? "" : ", ") + code_point_name(code);
    return text + (dropped.count > dropped.kinds.size() ? ", ..." : "");
  };
  if (source.backspaces.count > 0) {
    diagnostics.report(
        name,
        {Severity::kNote, source.backspaces.first_line,
         "took " + count_of(static_cast<int>(source.backspaces.count), "backspace", "backspaces") +
             " as a terminal does: of the characters written over each other, the last "
             "one stays"});
  }
  if (source.controls.count > 0) {
    diagnostics.report(name,
                       {Severity::kNote, source.controls.first_line,
                        "dropped " +
                            count_of(static_cast<int>(source.controls.count), "control character",
                                     "control characters") +
                            " (" + kinds(source.controls) + "), which a joke line cannot show"});
  }
}

// A note when the counter now stands past the end of the new list.
void tell_counter(std::size_t jokes, AdminIo& io, Diagnostics& diagnostics) {
  const RunForecast next = forecast_runs(io.files, 1).front();
  if (!next.counter || *next.counter <= static_cast<float>(jokes) + 1) return;
  diagnostics.report(kCounterFileName,
                     {Severity::kNote, 1,
                      "the counter " + counter_value_text(next) + " is past the new list's " +
                          count_of(static_cast<int>(jokes), "joke", "jokes") +
                          ": the next run starts again at joke 1"});
}

int run_import(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.empty()) throw UsageError{"no source given"};
  const SourceFormat format = format_option(arguments);
  const std::optional<Encoding> from = from_option(arguments);
  const std::string file = arguments.last(kOutput).value_or(kDataFileName);
  const bool to_standard_output = file == kStandardStream;
  const bool append = arguments.has(kAppend);
  if (append && to_standard_output) throw UsageError{"--append needs a list file, not '-'"};
  const bool replace = arguments.has(kReplace);
  const bool verbose = arguments.has(kVerbose);
  // With the list on standard output, what is told about it goes beside
  // the messages.
  std::ostream& summary_out = to_standard_output ? io.errors : io.output;

  Diagnostics diagnostics(io.errors);
  JokeHashes seen;
  if (append) {
    // Jokes the list holds already are not added again.
    UserPaths paths(io.files);
    const ListScan list = scan_list(paths, paths.name_for(file), false);
    for (std::size_t i = 0; i + 1 < (list.marker ? *list.marker : 0); i += 2)
      seen.insert(joke_hash(list.lines[i], list.lines[i + 1]));
  }
  LineStore jokes;                                             // two lines a joke
  std::vector<std::pair<std::string, std::string>> summaries;  // name, summary
  for (const std::string& path : arguments.operands) {
    const std::string name = path == kStandardStream ? "standard input" : shown_name(path);
    ParsedSource source;
    {
      std::optional<std::string> bytes = read_source(path, io, diagnostics);
      if (!bytes) continue;
      source = parse_source(*bytes, format, from);
    }
    tell_reading(name, source, diagnostics);
    for (const Finding& problem : source.problems) diagnostics.report(name, problem);
    SourceImport result = import_source(name, source, replace, verbose, seen, jokes, diagnostics);
    summaries.push_back({name, import_summary(name, source, result)});
  }
  const std::size_t taken = jokes.size() / 2;
  const auto tell_summaries = [&](bool written) {
    for (const auto& [name, summary] : summaries) {
      summary_out << summary << (written ? "" : " (none written)") << '\n';
    }
  };
  const std::string shown = to_standard_output ? "standard output" : shown_name(file);
  if (diagnostics.errors() > 0 || jokes.empty()) {
    if (diagnostics.errors() == 0) diagnostics.fail(shown, "no joke to write");
    tell_summaries(false);
    summary_out << shown << ": nothing written"
                << (to_standard_output ? "" : ", the file is left as it was") << '\n';
    return kProblems;
  }
  if (to_standard_output) {
    io.output << list_bytes(jokes);
    tell_summaries(true);
    summary_out << "standard output: " << count_of(static_cast<int>(taken), "joke", "jokes")
                << " written\n";
    return kAllWell;
  }
  Backup backup;
  if (!append) {
    std::optional<Backup> kept = keep_backup(file, io, diagnostics);
    if (kept) backup = *kept;
    if (!kept) {
      tell_summaries(false);
      summary_out << shown << ": nothing written, the file is left as it was\n";
      return kProblems;
    }
  }
  std::optional<std::size_t> held = write_list(io.files, file, append, jokes, diagnostics);
  tell_summaries(held.has_value());
  if (!held) {
    summary_out << shown << ": nothing written"
                << (backup.file.empty() ? ""
                                        : "; the old list is also in " + shown_name(backup.file))
                << '\n';
    return kProblems;
  }
  const std::size_t total = append ? *held + taken : taken;
  summary_out << shown << ": ";
  if (append) {
    summary_out << count_of(static_cast<int>(taken), "joke", "jokes") << " added, " << total
                << " in all";
  } else if (!backup.file.empty()) {
    summary_out << "replaced " << count_of(static_cast<int>(backup.jokes), "joke", "jokes")
                << " with " << taken << "; the old list is in " << shown_name(backup.file);
  } else {
    summary_out << count_of(static_cast<int>(taken), "joke", "jokes") << " written";
  }
  summary_out << '\n';
  if (file_name_on_disk(file) == kDataFileName) tell_counter(total, io, diagnostics);
  return kAllWell;
}

}  // namespace

const Subcommand kImportCommand = {
    "import",
    "build the joke list from text in any encoding, or fortune files",
    "import [OPTION]... SOURCE...",
    "Build a joke list that gagwire shows as written, from text as people write\n"
    "it: one joke per paragraph, two lines each, a blank line between jokes, with\n"
    "LF, CR LF or CR line ends. A SOURCE whose lines hold only '%' between\n"
    "entries is read as a fortune file, and one that ends with the marker line\n"
    "JuM BoTaRi as a joke list to convert. '-' reads standard input.\n"
    "\n"
    "A SOURCE may be UTF-8, UTF-16 (with a byte order mark or without), code page\n"
    "437 or Windows code page 1252 (Latin-1): one that is not UTF-8 is read as\n"
    "the likelier of the last two, and a note says which and why. Characters\n"
    "are converted to code page 437; curly quotes, dashes, the ellipsis and\n"
    "no-break spaces get their plain forms. Backspaces are taken as a terminal\n"
    "shows them, other control characters dropped.\n"
    "\n"
    "Each line of the result has 74 characters or fewer: a joke that does not\n"
    "come as two such lines has its words set on two lines anew where that\n"
    "reads well, or is skipped with its reason; one whose lines are laid out\n"
    "(art, tables, indented verse) is never set anew. An entry holding a\n"
    "character that code page 437 has no form for is skipped too. The list is\n"
    "written with CR LF line ends and the end-of-list marker; a list it replaces\n"
    "is kept whole as GAGWIRE.BAK beside it (the list's name with .BAK).\n"
    "Nothing is written when there is an error.\n"
    "\n"
    "  -o, --output=FILE    write the list to FILE (default GAGWIRE.DAT); '-'\n"
    "                       writes it to standard output\n"
    "  -a, --append         add the jokes to the list in FILE, before its marker\n"
    "      --from=ENCODING  read every SOURCE as ENCODING: CP437, CP1252,\n"
    "                       ISO-8859-1, ISO-8859-15, UTF-8 or UTF-16\n"
    "      --replace        write '?' for characters code page 437 cannot show,\n"
    "                       instead of skipping their jokes\n"
    "      --format=FORMAT  read every SOURCE as FORMAT: 'paragraph', 'fortune',\n"
    "                       'list', or 'auto' (the default, as above)\n"
    "  -v, --verbose        tell each skipped or rewrapped fortune entry too\n"
    "\n"
    "Exit status: 0 when the list was written, 1 when it was not.\n",
    kOptions,
    run_import,
    true,
};

}  // namespace gagwire::admin
