/*
 * Compares byte for byte, so names differing in case are different files.
 */
#include "platform/file_name_case.h"

namespace gagwire {

bool same_file_name(std::string_view a, std::string_view b) { return a == b; }

}  // namespace gagwire
