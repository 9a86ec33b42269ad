// The program with a fault of its own planted in it: opening the joke list
// throws an exception that nothing in the run expects, as a bug would. The
// terminal tests run it to see the terminal given back all the same.

#include <stdexcept>
#include <string>

#include "app/program.h"
#include "platform/file_system.h"

namespace {

class FaultyFileSystem final : public gagwire::FileSystem {
 public:
  gagwire::OpenResult open_for_reading(const std::string& name) override {
    if (name == "GAGWIRE.DAT") throw std::runtime_error("a fault planted for the test");
    return host_.open_for_reading(name);
  }
  gagwire::OpenResult open_for_writing(const std::string& name) override {
    return host_.open_for_writing(name);
  }
  gagwire::LockResult lock_exclusive(const std::string& name, const std::string& model,
                                     std::chrono::milliseconds wait) override {
    return host_.lock_exclusive(name, model, wait);
  }

 private:
  gagwire::HostFileSystem host_;
};

}  // namespace

int main(int argc, char** argv) {
  FaultyFileSystem file_system;
  return gagwire::run_program(argc, argv, file_system);
}
