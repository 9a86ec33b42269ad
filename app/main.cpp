// gagwire: shows the next joke of the joke list on the screen and writes
// the board's display file.

#include "app/program.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  gagwire::HostFileSystem file_system;
  return gagwire::run_program(argc, argv, file_system);
}
