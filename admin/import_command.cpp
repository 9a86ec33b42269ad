/*
 * Turns the text sources named on the command line into one joke list, in a file or on standard
 * output. run_import first settles the request, then plans each source and takes its jokes, and
 * writes after the last source has been told. One Diagnostics goes through the steps, and an error
 * counted in it by then stops the writing, as does a run in which no joke was taken. The bytes of
 * a source have to live until the list is written, because its jokes are fitted from them a second
 * time at that point.
 */
#include "admin/import_command.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/diagnostics.h"
#include "admin/common/user_paths.h"
#include "admin/encoding/utf8.h"
#include "admin/forecast/forecast_text.h"
#include "admin/forecast/run_forecast.h"
#include "admin/import/binary_source.h"
#include "admin/import/new_list.h"
#include "admin/import/source_bytes.h"
#include "admin/import/source_import.h"
#include "admin/import/text_source.h"
#include "admin/list/joke_identity.h"
#include "admin/list/joke_list.h"
#include "admin/list/line_store.h"
#include "admin/list/list_backup.h"
#include "admin/list/list_writer.h"
#include "app/board.h"
#include "app/joke_selection.h"
#include "app/shown_name.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// The ids that tie the option table to the lookups by last() and has() further down.
enum Option { kOutput = 1, kAppend, kReplace, kFormat, kVerbose, kFrom };

// A 0 in place of the letter marks an option that has a long name alone. Entries without the third
// argument are plain switches, asked for with has() and not last().
constexpr OptionDefinition kOptions[] = {
    {kOutput, 'o', "output", OptionDefinition::Argument::kRequired},
    {kAppend, 'a', "append"},
    {kReplace, 0, "replace"},
    {kFormat, 0, "format", OptionDefinition::Argument::kRequired},
    {kVerbose, 'v', "verbose"},
    {kFrom, 0, "from", OptionDefinition::Argument::kRequired},
};

// Compared exactly, both with a SOURCE and with the value of --output, so a file that is really
// named "-" can still be given as "./-".
constexpr char kStandardStream[] = "-";

// No --format and "auto" come to the same value, which leaves the choice to the planning of each
// source. The words are matched exactly, case included. A word outside the list throws before any
// source is opened, because import_request runs ahead of the reading.
SourceFormat format_option(const ParsedArguments& arguments) {
  const std::optional<std::string> name = arguments.last(kFormat);
  if (!name || *name == "auto") return SourceFormat::kAuto;
  if (*name == "paragraph" || *name == "paragraphs") return SourceFormat::kParagraphs;
  if (*name == "fortune") return SourceFormat::kFortune;
  if (*name == "list") return SourceFormat::kList;
  throw UsageError{"invalid argument " + quoted_argument(*name) +
                   " for '--format'\nValid arguments are: 'auto', 'paragraph', 'fortune', 'list'"};
}

// An empty result means that the option was not given, and each source then has its encoding
// chosen on its own; an encoding given here holds for every source alike. A name that
// encoding_named does not know is a usage error, so it can't be mistaken for the option being
// absent.
std::optional<Encoding> from_option(const ParsedArguments& arguments) {
  const std::optional<std::string> name = arguments.last(kFrom);
  if (!name) return std::nullopt;
  if (std::optional<Encoding> encoding = encoding_named(*name)) return encoding;
  throw UsageError{"invalid argument " + quoted_argument(*name) +
                   " for '--from'\nValid arguments are: " + encoding_names() +
                   ", and the other names iconv takes for them"};
}

// The notes on how a source was read: the encoding where it was not plain
// UTF-8, and what reading took out.
void tell_reading(const std::string& name, const SourceReading& source, Diagnostics& diagnostics) {
  // The note hangs on the reason and not on the encoding: an empty `why` means there is nothing to
  // tell.
  if (!source.encoding.why.empty()) {
    diagnostics.report(name,
                       {Severity::kNote, 0,
                        "read as " + encoding_text(source.encoding.encoding) + ", from " +
                            source.encoding.why + "; give --from=ENCODING to read it otherwise"});
  }
  // The names come out in ascending order of code point, as the set keeps them. `count` counts
  // characters while the set holds the first few kinds, so 5 characters of 2 kinds give two names
  // and then ", ...".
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
  // These go to the same diagnostics whose error count run_import looks at before writing, so a
  // problem of error severity keeps the list from being written, even if other sources gave jokes.
  for (const Finding& problem : source.problems) diagnostics.report(name, problem);
}

// A note when the counter now stands past the end of the new list.
void tell_counter(std::size_t jokes, AdminIo& io, Diagnostics& diagnostics) {
  // A forecast of one run is enough, since its counter is the one the next run starts from. With
  // 10 jokes the bound is 11: a counter of 11 passes without a note, and one of 12 gets it. A
  // forecast without a counter gives no note either.
  const RunForecast next = forecast_runs(io.files, 1).front();
  if (!next.counter || *next.counter <= static_cast<float>(jokes) + 1) return;
  diagnostics.report(kCounterFileName,
                     {Severity::kNote, 1,
                      "the counter " + counter_value_text(next) + " is past the new list's " +
                          count_of(static_cast<int>(jokes), "joke", "jokes") +
                          ": the next run starts again at joke 1"});
}

// What the command line asks of an import.
struct ImportRequest {
  SourceFormat format = SourceFormat::kAuto;
  std::optional<Encoding> from;
  std::string file;  // the list written, or "-"
  bool to_standard_output = false;
  // Also decides about the backup: none is made when jokes are appended.
  bool append = false;
  bool replace = false;
  bool verbose = false;

  // The list's name in messages.
  std::string shown() const { return to_standard_output ? "standard output" : shown_name(file); }
};

// Everything that can be wrong with the command line throws here, before a file is read or
// written, so a usage error leaves the disk as it was.
ImportRequest import_request(const ParsedArguments& arguments) {
  if (arguments.operands.empty()) throw UsageError{"no source given"};
  ImportRequest request;
  request.format = format_option(arguments);
  request.from = from_option(arguments);
  request.file = arguments.last(kOutput).value_or(kDataFileName);
  request.to_standard_output = request.file == kStandardStream;
  request.append = arguments.has(kAppend);
  // Appending first reads the jokes the list already holds and then keeps its lines around the new
  // ones, neither of which can be done with a stream that is only written.
  if (request.append && request.to_standard_output) {
    throw UsageError{"--append needs a list file, not '-'"};
  }
  request.replace = arguments.has(kReplace);
  request.verbose = arguments.has(kVerbose);
  return request;
}

// The hashes of the jokes the list `file` holds before its marker, which
// --append does not add again.
JokeHashes jokes_held(FileSystem& files, const std::string& file) {
  UserPaths paths(files);
  const ListScan list = scan_list(paths, paths.name_for(file), false);
  JokeHashes held;
  for (std::size_t i = 0; i + 1 < (list.marker ? *list.marker : 0); i += 2)
    held.insert(joke_hash(list.lines[i], list.lines[i + 1]));
  return held;
}

// A source read, and what import took from it. Its bytes are kept until
// its jokes are written, which are fitted from them again then rather than
// held beside them: the list is written only after every source is told
// and the old list kept, and the two together would take twice the
// memory.
struct TakenSource {
  std::string name;
  // Must stay unchanged, and in place, for as long as `plan` is used.
  SourceBytes bytes;
  SourcePlan plan;  // views of `bytes`
  SourceImport result;
};

// The sources read, and a summary line of each.
struct Gathered {
  // Held by pointer, so that growing the vector moves pointers and not the sources themselves: the
  // views in each plan point into the bytes next to it.
  std::vector<std::unique_ptr<TakenSource>> sources;
  std::vector<std::string> summaries;

  // Counts what the first fitting took, so it is known before a joke is written.
  std::size_t taken() const {
    std::size_t jokes = 0;
    for (const auto& source : sources) jokes += source->result.taken;
    return jokes;
  }
  // Sources come in command-line order. Each is written from its plan and the result of its first
  // fitting, so neither may change between gathering and writing.
  void write_jokes(const JokeBytes& put) const {
    for (const auto& source : sources) write_taken(source->plan, source->result, put);
  }
};

// Sources are read and their entries fitted in pieces of this size, a
// piece to a thread at a time.
constexpr std::size_t kSourcePiece = std::size_t{1} << 18;

// Reads the source `path`, tells how it was read, and takes its jokes.
void gather_source(const std::string& path, const ImportRequest& request, AdminIo& io,
                   Diagnostics& diagnostics, JokeHashes& seen, Gathered& gathered) {
  // Made on the heap from the start, so the reference `name` and the views in the plan stay good
  // when the pointer later moves into `gathered`.
  auto source = std::make_unique<TakenSource>();
  source->name = path == kStandardStream ? "standard input" : shown_name(path);
  const std::string& name = source->name;
  std::optional<SourceBytes> bytes = path == kStandardStream
                                         ? read_input_bytes(io, diagnostics)
                                         : read_file_bytes(path, io, diagnostics);
  // The source is left out of `gathered`, without a summary line. The caller goes on to the next
  // one, so a single run can tell the problems of several sources.
  if (!bytes) return;
  // Asked before planning, so that bytes which are no text are refused with a reason and not
  // decoded into jokes.
  if (std::optional<std::string> why = why_not_text(bytes->view(), path)) {
    diagnostics.report(name, {Severity::kError, 0, *why});
    return;
  }
  // The bytes have to reach their final place before the plan is made, because the plan keeps
  // views of them.
  source->bytes = std::move(*bytes);
  source->plan = plan_source(source->bytes.view(), request.format, request.from, kSourcePiece);
  // `seen` is one set for the whole run, so what is put in it for one source holds for those after
  // it; with --append it starts with the jokes of the old list.
  source->result = import_source(
      name, source->plan, request.replace, request.verbose, seen, diagnostics,
      [&](const SourceReading& reading) { tell_reading(name, reading, diagnostics); });
  // The summary is made before the move below, which leaves `source` null.
  gathered.summaries.push_back(import_summary(name, source->result));
  gathered.sources.push_back(std::move(source));
}

// Each source's summary, and then what became of the list.
void tell_summaries(const Gathered& gathered, bool written, std::ostream& out) {
  for (const std::string& summary : gathered.summaries)
    out << summary << (written ? "" : " (none written)") << '\n';
}

// Reached with errors, or with none but no joke taken.
int nothing_written(const ImportRequest& request, const Gathered& gathered,
                    Diagnostics& diagnostics, std::ostream& out) {
  // The message is added only when no error was told, so that the failure always has a reason, and
  // a source that already gave one isn't followed by a second.
  if (diagnostics.errors() == 0) diagnostics.fail(request.shown(), "no joke to write");
  tell_summaries(gathered, false, out);
  out << request.shown() << ": nothing written"
      << (request.to_standard_output ? "" : ", the file is left as it was") << '\n';
  return kProblems;
}

// The list alone goes to the output, and the summaries go to the error stream, so that the output
// can be piped or redirected as a list. The marker is written here because write_jokes gives the
// jokes and nothing after them.
int written_to_standard_output(const Gathered& gathered, AdminIo& io) {
  gathered.write_jokes([&](std::string_view bytes) {
    io.output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  });
  io.output << kEndOfListMarker << "\r\n";
  tell_summaries(gathered, true, io.errors);
  io.errors << "standard output: " << count_of(static_cast<int>(gathered.taken()), "joke", "jokes")
            << " written\n";
  return kAllWell;
}

// The list file written with the jokes gathered; returns the jokes it held
// before, or nothing when it was not written. Jokes appended go through
// write_list, which keeps the old list's lines around them.
std::optional<std::size_t> write_jokes(const ImportRequest& request, const Gathered& gathered,
                                       AdminIo& io, Diagnostics& diagnostics) {
  if (!request.append) {
    if (!write_new_list(
            io.files, request.file, [&](const JokeBytes& put) { gathered.write_jokes(put); },
            diagnostics))
      return std::nullopt;
    // Stands for success and not for a count: when a list is replaced, the number of jokes it held
    // is taken from the backup.
    return 0;
  }
  LineStore jokes;
  gathered.write_jokes([&](std::string_view bytes) {
    // Each line with its CR LF; no joke line holds a CR.
    for (std::size_t at = 0; at < bytes.size();) {
      // For "Ab\r\nCd\r\n", the first CR is at 2 and the next line starts at 4; the second is at
      // 6, and 8 ends the loop. This needs whole lines in every call: without a closing CR, find
      // gives npos, and adding 2 wraps `at` round to 1, so the loop would not end.
      const std::size_t end = bytes.find('\r', at);
      jokes.push_back(bytes.substr(at, end - at));
      at = end + 2;
    }
  });
  return write_list(io.files, request.file, true, jokes, diagnostics);
}

// The list file written, the old one kept first in its backup unless the
// jokes are appended, and what happened told.
int written_to_file(const ImportRequest& request, const Gathered& gathered, AdminIo& io,
                    Diagnostics& diagnostics) {
  const std::string& file = request.file;
  const std::string shown = request.shown();
  Backup backup;
  if (!request.append) {
    // The backup comes before the first byte of the new list, and without it the old file is not
    // touched. An empty optional stops the import, while a Backup with an empty `file` lets it go
    // on, with no replaced list to tell of.
    std::optional<Backup> kept = keep_backup(file, io, diagnostics);
    if (!kept) {
      tell_summaries(gathered, false, io.output);
      io.output << shown << ": nothing written, the file is left as it was\n";
      return kProblems;
    }
    backup = *kept;
  }
  // The summaries wait for this result, since each of them says whether its jokes were written.
  std::optional<std::size_t> held = write_jokes(request, gathered, io, diagnostics);
  tell_summaries(gathered, held.has_value(), io.output);
  if (!held) {
    io.output << shown << ": nothing written"
              << (backup.file.empty() ? "" : "; the old list is also in " + shown_name(backup.file))
              << '\n';
    return kProblems;
  }
  const std::size_t taken = gathered.taken();
  // Appending 5 jokes to a list of 120 gives 125, and replacing it with 5 gives 5. The total is
  // what the counter is measured against, so it must be the length of the whole list.
  const std::size_t total = request.append ? *held + taken : taken;
  io.output << shown << ": ";
  if (request.append) {
    io.output << count_of(static_cast<int>(taken), "joke", "jokes") << " added, " << total
              << " in all";
  } else if (!backup.file.empty()) {
    io.output << "replaced " << count_of(static_cast<int>(backup.jokes), "joke", "jokes")
              << " with " << taken << "; the old list is in " << kept_lists_text(backup);
  } else {
    io.output << count_of(static_cast<int>(taken), "joke", "jokes") << " written";
  }
  io.output << '\n';
  // The counter is compared with the default list alone, going by the file's name on disk; a list
  // written under another name gets no note.
  if (file_name_on_disk(file) == kDataFileName) tell_counter(total, io, diagnostics);
  return kAllWell;
}

int run_import(const ParsedArguments& arguments, AdminIo& io) {
  const ImportRequest request = import_request(arguments);
  Diagnostics diagnostics(io.errors);
  Gathered gathered;
  {
    // The jokes' hashes go before the list is written: the old list's
    // backup and the new list need the room.
    JokeHashes seen = request.append ? jokes_held(io.files, request.file) : JokeHashes{};
    // An error in one source does not end the loop, so the messages and summaries of the others
    // still come out.
    for (const std::string& path : arguments.operands)
      gather_source(path, request, io, diagnostics, seen, gathered);
  }
  // One error in one source is enough to hold back the jokes of them all: the list is written
  // whole or not touched.
  if (diagnostics.errors() > 0 || gathered.taken() == 0) {
    // With the list on standard output, what is told about it goes beside
    // the messages.
    return nothing_written(request, gathered, diagnostics,
                           request.to_standard_output ? io.errors : io.output);
  }
  if (request.to_standard_output) return written_to_standard_output(gathered, io);
  return written_to_file(request, gathered, io, diagnostics);
}

}  // namespace

// The help repeats what the code above decides, such as the words format_option takes, the meaning
// of "-", which messages belong to a replaced list and the exit status, so a change there has to
// be made here too.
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
    "A SOURCE may be UTF-8, UTF-16 (with a byte order mark or without), or in a\n"
    "code page: one that is not UTF-8 is read in the code page whose reading makes\n"
    "the likelier text (code page 437 or Windows code page 1252 first), and a\n"
    "note says which and why; where two are as likely, nothing is written and\n"
    "--from is named. Characters are converted to code page 437, and those it\n"
    "lacks get the plain forms iconv's transliteration gives them (curly quotes\n"
    "straight, an accented letter without its accent, the euro sign EUR), the\n"
    "summary counts them. Backspaces are taken as a terminal shows them, other\n"
    "control characters dropped.\n"
    "\n"
    "Each line of the result has 74 characters or fewer: a joke that does not\n"
    "come as two such lines, one-line jokes among them, has its words set on\n"
    "two lines anew where that reads well, or is skipped with its reason; one\n"
    "whose lines are laid out (art, tables, indented verse) is never set anew.\n"
    "An entry holding a character without any form (CJK, pictographs) is\n"
    "skipped too. The list is\n"
    "written with CR LF line ends and the end-of-list marker; a list it replaces\n"
    "is kept whole as GAGWIRE.BAK beside it (the list's name with .BAK), and\n"
    "the three before it as GAGWIRE.BK1 to GAGWIRE.BK3.\n"
    "Nothing is written when there is an error.\n"
    "\n"
    "  -o, --output=FILE    write the list to FILE (default GAGWIRE.DAT); '-'\n"
    "                       writes it to standard output\n"
    "  -a, --append         add the jokes to the list in FILE, before its marker\n"
    "      --from=ENCODING  read every SOURCE as ENCODING, named as iconv names\n"
    "                       it: UTF-8, UTF-16, CP437, CP850, CP1252, ISO-8859-1\n"
    "                       to ISO-8859-16, KOI8-R and others\n"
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
