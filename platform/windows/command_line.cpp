#include "platform/command_line.h"

#include "platform/windows/wide_text.h"

// The C runtime's own split of the wide command line, the one that wmain()
// gets: the same rules for quotes and backslashes as main()'s words.
struct WideStartupInfo {
  int new_mode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, WideStartupInfo* info);

namespace gagwire {

std::vector<std::string> command_line_words(int argc, char** argv) {
  int count = 0;
  wchar_t** words = nullptr;
  wchar_t** environment = nullptr;
  WideStartupInfo info{0};
  if (__wgetmainargs(&count, &words, &environment, 0, &info) < 0 || words == nullptr)
    return std::vector<std::string>(argv, argv + (argc > 0 ? argc : 0));
  std::vector<std::string> utf8;
  for (int i = 0; i < count; ++i) utf8.push_back(utf8_from_wide(words[i]));
  return utf8;
}

}  // namespace gagwire
