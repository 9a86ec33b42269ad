#ifndef GAGWIRE_TESTS_FUZZ_FUZZ_INPUT_H_
#define GAGWIRE_TESTS_FUZZ_FUZZ_INPUT_H_

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace gagwire::fuzzing {

// Ends the process, so that the fuzzer keeps the input, when what a target
// expects does not hold.
inline void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The fields of an input, which a line of "%%" between LF bytes separates.
inline std::vector<std::string> split_fields(std::string_view input) {
  constexpr std::string_view kSeparator = "\n%%\n";
  std::vector<std::string> fields;
  for (;;) {
    std::size_t at = input.find(kSeparator);
    fields.emplace_back(input.substr(0, at));
    if (at == std::string_view::npos) return fields;
    input.remove_prefix(at + kSeparator.size());
  }
}

}  // namespace gagwire::fuzzing

#endif  // GAGWIRE_TESTS_FUZZ_FUZZ_INPUT_H_
