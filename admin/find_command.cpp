#include "admin/find_command.h"

#include <string>
#include <vector>

#include "admin/common/admin_status.h"
#include "admin/common/user_paths.h"
#include "admin/encoding/cp437_encoding.h"
#include "admin/encoding/utf8.h"
#include "admin/list/list_reader.h"
#include "admin/list/list_reading.h"
#include "admin/list/shown_text.h"
#include "app/board.h"
#include "app/joke_selection.h"
#include "app/shown_name.h"

namespace gagwire::admin {
namespace {

// The words a sysop types, in code page 437 as the list holds them, in
// small letters; typed in another character set than UTF-8, they are
// taken byte for byte.
std::string as_list_text(const std::string& typed) {
  if (!is_utf8(typed)) return cp437_small_letters(typed);
  std::string text;
  for (std::string_view rest = typed; !rest.empty();) {
    const Utf8Char next = *decode_utf8(rest);
    // Made small first: code page 437 has "ê" but no "Ê".
    text += cp437_form(small_letter(next.code)).value_or(std::string(rest.substr(0, next.length)));
    rest.remove_prefix(next.length);
  }
  return cp437_small_letters(text);
}

// The jokes that hold a text, taken as the list is read: the lines are
// searched on the threads that digest them.
class Matches final : public BatchWork {
 public:
  struct Match {
    std::size_t first_line;  // its index
    std::string shown;
  };

  explicit Matches(const std::string& wanted) : wanted_(wanted) {}

  void digest(LineBatch& batch) const override {
    batch.flags.assign(batch.size(), 0);
    for (std::size_t i = 0; i + 1 < batch.size(); i += 2) {
      batch.flags[i] = cp437_small_letters(batch.line(i)).find(wanted_) != std::string::npos ||
                       cp437_small_letters(batch.line(i + 1)).find(wanted_) != std::string::npos;
    }
  }

  void take(const LineBatch& batch) override {
    for (std::size_t i = 0; i + 1 < batch.size() && !marker_; i += 2) {
      const std::string_view first = batch.line(i);
      if (first == kEndOfListMarker) {
        marker_ = true;
      } else if (batch.flags[i]) {
        found_.push_back(
            {batch.first + i, shown_text(first) + " / " + shown_text(batch.line(i + 1))});
      }
    }
  }

  // In the order of the list, up to its marker.
  const std::vector<Match>& found() const { return found_; }

 private:
  const std::string& wanted_;
  bool marker_ = false;
  std::vector<Match> found_;
};

int run_find(const ParsedArguments& arguments, AdminIo& io) {
  if (arguments.operands.empty()) throw UsageError{"no text to find given"};
  if (arguments.operands.size() > 2) {
    throw UsageError{"unexpected argument " + quoted_argument(arguments.operands[2])};
  }
  const std::string wanted = as_list_text(arguments.operands[0]);
  const std::string file = arguments.operands.size() > 1 ? arguments.operands[1] : kDataFileName;
  Diagnostics diagnostics(io.errors);
  UserPaths paths(io.files);
  Matches matches(wanted);
  // find tells nothing of where a Ctrl-Z byte ends the list.
  const ListShape list = read_list(paths, paths.name_for(file), matches, {.find_ctrl_z = false});
  if (!jokes_readable(list, file, diagnostics)) return kProblems;
  for (const Matches::Match& match : matches.found()) {
    const std::size_t joke = match.first_line / 2 + 1;
    // The run shows the joke whose number the counter holds.
    io.output << shown_name(file) << ':' << list.editor_line(match.first_line) << ": joke " << joke
              << " (counter " << joke << " shows it next): " << match.shown << '\n';
  }
  return matches.found().empty() ? kProblems : kAllWell;
}

}  // namespace

const Subcommand kFindCommand = {
    "find",
    "list the jokes that hold a text",
    "find TEXT [FILE]",
    "List the jokes of the joke list FILE (default GAGWIRE.DAT) whose first or\n"
    "second line holds TEXT, letter case aside (of every letter code page 437\n"
    "has), each with its line number, its number in the list, and the counter\n"
    "value that makes it the next run's joke.\n"
    "\n"
    "Exit status: 0 when a joke holds TEXT, 1 when none does or the list cannot\n"
    "be read.\n",
    {},
    run_find,
};

}  // namespace gagwire::admin
