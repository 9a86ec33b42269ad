// gagwire: shows the next joke of the joke list on the screen and writes
// the board's display file.

#include <string>
#include <vector>

#include "app/board.h"
#include "app/program.h"
#include "platform/command_line.h"
#include "platform/file_system.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words = gagwire::command_line_words(argc, argv);
  std::vector<const char*> word_pointers;
  for (const std::string& word : words) word_pointers.push_back(word.c_str());
  // The board's new files take the counter's group and bits.
  gagwire::HostFileSystem file_system(gagwire::kCounterFileName);
  return gagwire::run_program(static_cast<int>(word_pointers.size()), word_pointers.data(),
                              file_system);
}
