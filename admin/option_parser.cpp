/*
 * Splits command-line words into options and operands by a table of option specs. Words are taken
 * from left to right; long names may be shortened as long as they fit one option, and short
 * options may share a word. Each option found is stored with its id, its value if it has one, and
 * its spelling for messages, in the order given, which is what lets last() pick the final one. Bad
 * input leaves by throwing UsageError.
 */
#include "admin/option_parser.h"

namespace gagwire::admin {
namespace {

using Argument = OptionSpec::Argument;

const OptionSpec& find_long(std::string_view name, std::span<const OptionSpec> specs,
                            std::string_view written) {
  const OptionSpec* match = nullptr;
  int matches = 0;
  for (const OptionSpec& spec : specs) {
    if (spec.long_name.empty()) continue;
    // An exact name wins at once, even when it also begins a longer name or a prefix match was
    // seen earlier.
    if (spec.long_name == name) return spec;
    // Two spellings of one option ("--color", "--colour") are no ambiguity.
    if (spec.long_name.substr(0, name.size()) == name && (!match || match->id != spec.id)) {
      match = &spec;
      ++matches;
    }
  }
  if (matches == 1) return *match;
  if (matches > 1) throw UsageError{"option '" + std::string(written) + "' is ambiguous"};
  throw UsageError{"unrecognized option '" + std::string(written) + "'"};
}

const OptionSpec& find_short(char name, std::span<const OptionSpec> specs) {
  for (const OptionSpec& spec : specs)
    if (spec.short_name != 0 && spec.short_name == name) return spec;
  throw UsageError{std::string("invalid option -- '") + name + "'"};
}

}  // namespace

bool ParsedArguments::has(int id) const {
  for (const ParsedOption& option : options)
    if (option.id == id) return true;
  return false;
}

std::optional<std::string> ParsedArguments::last(int id) const {
  std::optional<std::string> value;
  // A later option without a value clears an earlier one's value, so "--color=never --color"
  // yields nothing. Use has() to tell that from an option that was not given.
  for (const ParsedOption& option : options)
    if (option.id == id) value = option.value;
  return value;
}

ParsedArguments parse_arguments(std::span<const std::string> args,
                                std::span<const OptionSpec> specs, bool stop_at_operand) {
  ParsedArguments parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word and a lone "-" are operands too. Once options have ended, a further "--" is
    // kept as an operand as well.
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      if (stop_at_operand) options_ended = true;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg[1] == '-') {
      const std::size_t equals = arg.find('=');
      // For "--count=5" equals is 7 and the name is 5 characters long. Without '=' the length is
      // huge and substr cuts it at the end of the word.
      const std::string_view name = std::string_view(arg).substr(2, equals - 2);
      const std::string written = arg.substr(0, equals);
      const OptionSpec& spec = find_long(name, specs, written);
      // Built from the table's name, so messages show the full option even when the user shortened
      // it.
      const std::string spelling = "--" + std::string(spec.long_name);
      ParsedOption option{spec.id, std::nullopt, spelling};
      if (equals != std::string::npos) {
        if (spec.argument == Argument::kNone) {
          throw UsageError{"option '" + spelling + "' doesn't allow an argument"};
        }
        // "--count=" stores an empty string, which differs from no value at all.
        option.value = arg.substr(equals + 1);
      } else if (spec.argument == Argument::kRequired) {
        if (i + 1 == args.size()) {
          throw UsageError{"option '" + spelling + "' requires an argument"};
        }
        // The next word is taken whatever it looks like, so "--count -3" gives the value "-3". An
        // optional value is not looked for there and has to follow '='.
        option.value = args[++i];
      }
      parsed.options.push_back(std::move(option));
      continue;
    }
    // A cluster of short options: "-ab", "-oFILE", "-o FILE".
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionSpec& spec = find_short(arg[k], specs);
      ParsedOption option{spec.id, std::nullopt, std::string("-") + arg[k]};
      if (spec.argument != Argument::kNone) {
        if (k + 1 < arg.size()) {
          option.value = arg.substr(k + 1);
        } else if (spec.argument == Argument::kRequired) {
          if (i + 1 == args.size()) {
            throw UsageError{std::string("option requires an argument -- '") + arg[k] + "'"};
          }
          option.value = args[++i];
        }
        parsed.options.push_back(std::move(option));
        // The rest of the word, or the next word, was this option's value. In "-n5" the '5' must
        // not be looked up as an option.
        break;
      }
      parsed.options.push_back(std::move(option));
    }
  }
  return parsed;
}

}  // namespace gagwire::admin
