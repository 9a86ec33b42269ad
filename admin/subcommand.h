#ifndef GAGWIRE_ADMIN_SUBCOMMAND_H_
#define GAGWIRE_ADMIN_SUBCOMMAND_H_

#include <span>
#include <string_view>

#include "admin/common/admin_io.h"
#include "admin/common/option_parser.h"

namespace gagwire::admin {

// One of the companion's commands, as the dispatcher knows it. `run`
// returns the exit status and may throw UsageError for an option value it
// cannot take; --help is the dispatcher's.
struct Subcommand {
  std::string_view name;
  std::string_view summary;  // one line in the list of commands
  std::string_view usage;    // what follows "Usage: gagwire-admin "
  std::string_view help;     // what --help shows after the usage line
  std::span<const OptionDefinition> options;
  int (*run)(const ParsedArguments& arguments, AdminIo& io);
  // Whether it writes the board's files. One that only reads them takes the
  // lock where the board has a lock file, and makes none of its own.
  bool writes_board = false;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_SUBCOMMAND_H_
