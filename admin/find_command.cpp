#include "admin/find_command.h"

#include "admin/common/admin_status.h"
#include "admin/encoding/cp437_encoding.h"
#include "admin/encoding/utf8.h"
#include "admin/list/list_reading.h"
#include "admin/list/shown_text.h"
#include "app/board.h"
#include "app/shown_name.h"

namespace gagwire::admin {
namespace {

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The words a sysop types, in code page 437 as the list holds them;
// typed in another character set than UTF-8, they are taken byte for byte.
std::string as_list_text(const std::string& typed) {
  if (!is_utf8(typed)) return typed;
  std::string text;
  for (std::string_view rest = typed; !rest.empty();) {
    const Utf8Char next = *decode_utf8(rest);
    text += cp437_form(next.code).value_or(std::string(rest.substr(0, next.length)));
    rest.remove_prefix(next.length);
  }
  return text;
}

int run_find(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.empty()) throw UsageError{"no text to find given"};
  if (arguments.operands.size() > 2) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[2])};
  }
  const std::string wanted = folded(as_list_text(arguments.operands[0]));
  const std::string file = arguments.operands.size() > 1 ? arguments.operands[1] : kDataFileName;
  Diagnostics diagnostics(io.errors);
  const std::optional<ListScan> list = read_jokes(file, io, diagnostics);
  if (!list) return kProblems;
  int found = 0;
  for (std::size_t i = 0; i + 1 < *list->marker; i += 2) {
    const std::string_view first = list->lines[i];
    const std::string_view second = list->lines[i + 1];
    if (folded(first).find(wanted) == std::string::npos &&
        folded(second).find(wanted) == std::string::npos) {
      continue;
    }
    ++found;
    const std::size_t joke = i / 2 + 1;
    // The run shows the joke whose number the counter holds.
    io.output << shown_name(file) << ':' << list->editor_line(i) << ": joke " << joke
              << " (counter " << joke << " shows it next): " << shown_text(first) << " / "
              << shown_text(second) << '\n';
  }
  return found > 0 ? kAllWell : kProblems;
}

}  // namespace

const Subcommand kFindCommand = {
    "find",
    "list the jokes that hold a text",
    "find TEXT [FILE]",
    "List the jokes of the joke list FILE (default GAGWIRE.DAT) whose first or\n"
    "second line holds TEXT, letter case aside, each with its line number, its\n"
    "number in the list, and the counter value that makes it the next run's\n"
    "joke.\n"
    "\n"
    "Exit status: 0 when a joke holds TEXT, 1 when none does or the list cannot\n"
    "be read.\n",
    {},
    run_find,
};

}  // namespace gagwire::admin
