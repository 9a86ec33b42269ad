/*
 * Runs the admin entry in memory: string streams serve as standard input, output and error, and
 * what was written is copied into the result beside the returned status.
 */
#include "tests/support/admin_run.h"

#include <chrono>
#include <sstream>

#include "admin/common/admin_io.h"
#include "admin/dispatch.h"
#include "app/board.h"

namespace gagwire::testing {

AdminResult run_admin_on(MemoryFileSystem& files, const std::vector<std::string>& args,
                         const std::string& input, bool output_is_terminal,
                         bool errors_on_console) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream errors;
  // The wait callback does nothing, so a wait requested through it takes no time.
  Board board(files, [](std::chrono::milliseconds) {});
  admin::AdminIo io{board.files(), in, out, errors, output_is_terminal, errors_on_console};
  AdminResult result;
  result.status = admin::run_admin(args, io);
  result.output = out.str();
  result.errors = errors.str();
  return result;
}

}  // namespace gagwire::testing
