/*
 * Sets the line end of the Windows host: CR LF.
 */
#include "platform/text_lines.h"

namespace gagwire {

const std::string_view kHostLineEnd = "\r\n";

}  // namespace gagwire
