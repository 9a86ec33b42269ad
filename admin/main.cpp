// gagwire-admin: the sysop's companion to gagwire, for keeping the joke
// list and looking at what the board will show.

#include <iostream>
#include <string>
#include <vector>

#include "admin/admin_io.h"
#include "admin/admin_status.h"
#include "admin/dispatch.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/stale_handle_retry.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  using namespace gagwire;
  prepare_standard_streams();
  // The one place that names the host's file system: everything else works
  // through the FileSystem interface. A stale view of a file that another
  // machine has replaced is opened again, as in a run.
  HostFileSystem host_files;
  StaleHandleRetry files(host_files);
  admin::AdminIo io{files, std::cin, std::cout, std::cerr, detect_console().output_is_console};
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = admin::run_admin(args, io);
  // Output that never arrived is a failure like any other.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << admin::kProgramName << ": write error on standard output\n";
    status = admin::kProblems;
  }
  return status;
}
