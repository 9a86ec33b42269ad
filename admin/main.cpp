// gagwire-admin: the sysop's companion to gagwire, for keeping the joke
// list and looking at what the board will show.

#include <iostream>
#include <string>
#include <vector>

#include "admin/common/admin_io.h"
#include "admin/common/admin_status.h"
#include "admin/dispatch.h"
#include "app/board.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/standard_streams.h"
#include "platform/text_stream_buffer.h"

int main(int argc, char** argv) {
  using namespace gagwire;
  prepare_standard_streams();
  // The one place that names the host's file system: everything else works
  // through the FileSystem interface, on the board's views as in a run.
  // The board's new files take the counter's group and bits.
  HostFileSystem host_files(kCounterFileName);
  Board board(host_files);
  // Reports, lists and previews are text of the host's: its line ends, and
  // on a console its characters.
  StandardTextBuffer output_buffer(StandardStream::kOutput);
  StandardTextBuffer error_buffer(StandardStream::kError);
  std::ostream output(&output_buffer);
  std::ostream errors(&error_buffer);
  errors.setf(std::ios::unitbuf);
  admin::AdminIo io{board.files(),
                    std::cin,
                    output,
                    errors,
                    detect_console().output_is_console,
                    standard_error_is_console()};
  std::vector<std::string> args = command_line_words(argc, argv);
  if (!args.empty()) args.erase(args.begin());
  int status = admin::run_admin(args, io);
  // Output that never arrived is a failure like any other, but for a
  // reader that stopped reading, as `head` does: then the companion ends
  // as the other filters of a pipeline do.
  output.flush();
  if (!output) {
    end_if_reader_gone(admin::kProblems);
    errors << admin::kProgramName << ": write error on standard output\n";
    status = admin::kProblems;
  }
  return status;
}
