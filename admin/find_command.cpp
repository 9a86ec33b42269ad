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
      batch.flags[i] = folded(batch.line(i)).find(wanted_) != std::string::npos ||
                       folded(batch.line(i + 1)).find(wanted_) != std::string::npos;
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
    throw UsageError{"unexpected argument '" + arguments.operands[2] + "'"};
  }
  const std::string wanted = folded(as_list_text(arguments.operands[0]));
  const std::string file = arguments.operands.size() > 1 ? arguments.operands[1] : kDataFileName;
  Diagnostics diagnostics(io.errors);
  UserPaths paths(io.files);
  Matches matches(wanted);
  const ListShape list = read_list(paths, paths.name_for(file), &matches);
  if (!jokes_readable(list, file, diagnostics)) return kProblems;
  for (const Matches::Match& match : matches.found()) {
    const std::size_t joke = match.first_line / 2 + 1;
    // The run shows the joke whose number the counter holds.
    io.output << file << ':' << list.editor_line(match.first_line) << ": joke " << joke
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
