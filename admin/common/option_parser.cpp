/*
 * Sorts a command line into options and operands in one pass from left to right. parse_arguments
 * looks each written option up through find_long or find_short, takes its value from the same
 * argument or the next one, and records it under the definition's id. Commands then ask
 * ParsedArguments by id. Whatever breaks the rules leaves as a UsageError, so a caller gets a
 * complete result or none.
 */
#include "admin/common/option_parser.h"

#include "app/shown_name.h"

namespace gagwire::admin {
namespace {

using Argument = OptionDefinition::Argument;

const OptionDefinition& find_long(std::string_view name,
                                  std::span<const OptionDefinition> definitions,
                                  std::string_view written) {
  const OptionDefinition* match = nullptr;
  int matches = 0;
  for (const OptionDefinition& definition : definitions) {
    // A name can be empty, as in "--=x", and would otherwise equal the empty long name of an
    // option that has only a letter.
    if (definition.long_name.empty()) continue;
    // An exact name wins at once, even when it is also the beginning of a longer one or shortened
    // matches were counted before it.
    if (definition.long_name == name) return definition;
    // Two spellings of one option ("--color", "--colour") are no ambiguity.
    if (definition.long_name.substr(0, name.size()) == name &&
        (!match || match->id != definition.id)) {
      match = &definition;
      ++matches;
    }
  }
  if (matches == 1) return *match;
  if (matches > 1) throw UsageError{"option " + quoted_argument(written) + " is ambiguous"};
  throw UsageError{"unrecognized option " + quoted_argument(written)};
}

const OptionDefinition& find_short(char name, std::span<const OptionDefinition> definitions) {
  for (const OptionDefinition& definition : definitions)
    if (definition.short_name != 0 && definition.short_name == name) return definition;
  throw UsageError{"invalid option -- " + quoted_argument(std::string_view(&name, 1))};
}

// The option named "help", if `definitions` hold one.
const OptionDefinition* find_help(std::span<const OptionDefinition> definitions) {
  for (const OptionDefinition& definition : definitions)
    if (definition.long_name == "help") return &definition;
  return nullptr;
}

}  // namespace

std::string quoted_argument(std::string_view text) {
  // Built up in place: GCC 12 at -O3 takes "'" + a temporary string for an
  // overlapping copy and warns.
  std::string quoted = "'";
  quoted += shown_name(text);
  quoted += '\'';
  return quoted;
}

bool ParsedArguments::has(int id) const {
  for (const ParsedOption& option : options)
    if (option.id == id) return true;
  return false;
}

std::optional<std::string> ParsedArguments::last(int id) const {
  std::optional<std::string> value;
  // A later use replaces an earlier one completely: if the last one has no value, the result is
  // empty although an earlier one had a value.
  for (const ParsedOption& option : options)
    if (option.id == id) value = option.value;
  return value;
}

ParsedArguments parse_arguments(std::span<const std::string> args,
                                std::span<const OptionDefinition> definitions,
                                bool stop_at_operand) {
  ParsedArguments parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionDefinition* help = find_help(definitions);
    // Has to come before the operand test, which would take "/?" for an operand, and before the
    // short options, which would refuse "-?".
    if (!options_ended && help && (arg == "/?" || arg == "-?")) {
      parsed.options.push_back({help->id, std::nullopt, arg});
      continue;
    }
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      // Everything after the first operand is kept as written, a later "--" included: "-C DIR
      // check --all" leaves "check" and "--all" as operands for the command's own parse.
      if (stop_at_operand) options_ended = true;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg[1] == '-') {
      const std::size_t equals = arg.find('=');
      // For "--count=5" equals is 7, so 5 characters from position 2 give "count". Without a '='
      // the length is huge and substr stops at the end of the text.
      const std::string_view name = std::string_view(arg).substr(2, equals - 2);
      const std::string written = arg.substr(0, equals);
      const OptionDefinition& definition = find_long(name, definitions, written);
      const std::string spelling = "--" + std::string(definition.long_name);
      ParsedOption option{definition.id, std::nullopt, spelling};
      // "--name=" gives an empty value, which is not the same as no value. An optional argument is
      // taken only in this joined form.
      if (equals != std::string::npos) {
        if (definition.argument == Argument::kNone) {
          throw UsageError{"option " + quoted_argument(spelling) + " doesn't allow an argument"};
        }
        option.value = arg.substr(equals + 1);
      } else if (definition.argument == Argument::kRequired) {
        if (i + 1 == args.size()) {
          throw UsageError{"option " + quoted_argument(spelling) + " requires an argument"};
        }
        // The next argument is taken whatever it looks like, even "--" or another option, and the
        // increment keeps the loop from reading it again.
        option.value = args[++i];
      }
      parsed.options.push_back(std::move(option));
      continue;
    }
    // A cluster of short options: "-ab", "-oFILE", "-o FILE".
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionDefinition& definition = find_short(arg[k], definitions);
      ParsedOption option{definition.id, std::nullopt, std::string("-") + arg[k]};
      // An option that takes an argument ends the cluster: in "-abFILE", where b takes one, a is
      // recorded first and b gets "FILE". An optional argument never comes from the next word.
      if (definition.argument != Argument::kNone) {
        if (k + 1 < arg.size()) {
          option.value = arg.substr(k + 1);
        } else if (definition.argument == Argument::kRequired) {
          if (i + 1 == args.size()) {
            throw UsageError{"option requires an argument -- " + quoted_argument(arg.substr(k, 1))};
          }
          option.value = args[++i];
        }
        parsed.options.push_back(std::move(option));
        break;
      }
      parsed.options.push_back(std::move(option));
    }
  }
  return parsed;
}

}  // namespace gagwire::admin
