#ifndef GAGWIRE_TESTS_SUPPORT_CAPTURING_OUTPUT_H_
#define GAGWIRE_TESTS_SUPPORT_CAPTURING_OUTPUT_H_

#include <string>
#include <string_view>

#include "platform/standard_output.h"

namespace gagwire::testing {

// Standard output that keeps every byte written to it.
class CapturingOutput final : public StandardOutput {
 public:
  void write(std::string_view written) override { bytes += written; }
  void flush() override {}
  std::string bytes;
};

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_CAPTURING_OUTPUT_H_
