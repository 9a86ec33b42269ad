#ifndef GAGWIRE_TESTS_SUPPORT_IMPORT_IN_PIECES_H_
#define GAGWIRE_TESTS_SUPPORT_IMPORT_IN_PIECES_H_

#include <cstddef>
#include <string>

#include "admin/import/text_source.h"

namespace gagwire::testing {

// What import makes of one source read in pieces of `piece_size` bytes on
// up to `workers` threads (0: on the calling thread alone).
struct ImportedInPieces {
  std::size_t parts = 0;  // the pieces it was read in, 1 when read whole
  std::string told;       // the messages, notes on the reading first
  std::string summary;
  std::string list;  // the jokes' bytes as the list holds them
};

ImportedInPieces import_in_pieces(const std::string& source, admin::SourceFormat format,
                                  bool replace, std::size_t piece_size, unsigned workers);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_IMPORT_IN_PIECES_H_
