#ifndef GAGWIRE_ADMIN_COMMON_OPTION_PARSER_H_
#define GAGWIRE_ADMIN_COMMON_OPTION_PARSER_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gagwire::admin {

// One option a command takes, as GNU getopt_long knows them: "-o FILE",
// "-oFILE", "--output=FILE", "--output FILE", and a long name shortened
// to any prefix that names no other option.
struct OptionDefinition {
  enum class Argument { kNone, kRequired, kOptional };
  int id;
  char short_name;             // 0 when there is none
  std::string_view long_name;  // empty when there is none
  Argument argument = Argument::kNone;
};

struct ParsedOption {
  int id;
  std::optional<std::string> value;
  std::string spelling;  // as written, for messages: "-n", "--count"
};

struct ParsedArguments {
  std::vector<ParsedOption> options;
  std::vector<std::string> operands;

  bool has(int id) const;
  // The value of the last `id` given, if any.
  std::optional<std::string> last(int id) const;
};

// A command line that breaks the rules; `message` is the GNU wording
// ("unrecognized option '--foo'").
struct UsageError {
  std::string message;
};

// What the user wrote, in single quotes for a UsageError's message, shown
// safely (shown_name): "'--foo'".
std::string quoted_argument(std::string_view text);

// Options and operands of `args`. Options may stand anywhere among the
// operands unless `stop_at_operand`, which ends the options at the first
// operand (for the words before a subcommand); "--" always ends them, and
// "-" alone is an operand. "/?" and "-?", the question for help that
// Windows programs answer, are the option "--help" where `definitions`
// hold one. Throws UsageError.
ParsedArguments parse_arguments(std::span<const std::string> args,
                                std::span<const OptionDefinition> definitions,
                                bool stop_at_operand);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_COMMON_OPTION_PARSER_H_
