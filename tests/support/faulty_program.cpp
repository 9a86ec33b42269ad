// The program with a fault of its own planted in it: opening the joke list
// throws an exception that nothing in the run expects, as a bug would. The
// terminal tests run it to see the terminal given back all the same.

#include <stdexcept>
#include <string>

#include "app/program.h"
#include "platform/file_system.h"
#include "platform/file_system_view.h"

namespace {

class FaultyFileSystem final : public gagwire::FileSystemView {
 public:
  explicit FaultyFileSystem(gagwire::FileSystem& host) : FileSystemView(host) {}

  gagwire::OpenResult open_for_reading(const std::string& name) override {
    if (name == "GAGWIRE.DAT") throw std::runtime_error("a fault planted for the test");
    return FileSystemView::open_for_reading(name);
  }
};

}  // namespace

int main(int argc, char** argv) {
  gagwire::HostFileSystem host;
  FaultyFileSystem file_system(host);
  return gagwire::run_program(argc, argv, file_system);
}
