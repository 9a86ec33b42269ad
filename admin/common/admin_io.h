#ifndef GAGWIRE_ADMIN_COMMON_ADMIN_IO_H_
#define GAGWIRE_ADMIN_COMMON_ADMIN_IO_H_

#include <istream>
#include <ostream>

#include "platform/file_system.h"
#include "textio/run_error.h"

namespace gagwire::admin {

inline constexpr char kProgramName[] = "gagwire-admin";

// What a subcommand works with: the file system that holds the board's
// files (relative names are taken from the current directory) and the
// three standard streams.
struct AdminIo {
  FileSystem& files;
  std::istream& input;
  std::ostream& output;
  std::ostream& errors;
  bool output_is_terminal = false;
  // Whether standard error is the console, where a person watches the
  // command wait for the board's lock.
  bool errors_on_console = false;
};

// The companion tells failures in words of its own and never writes the
// run's failure report, so its own file calls share one site.
inline constexpr Site kAdminSite{Module::kGagwire, 0};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_COMMON_ADMIN_IO_H_
