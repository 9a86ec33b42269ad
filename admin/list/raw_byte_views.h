#ifndef GAGWIRE_ADMIN_LIST_RAW_BYTE_VIEWS_H_
#define GAGWIRE_ADMIN_LIST_RAW_BYTE_VIEWS_H_

#include <cstddef>

#include "platform/file_system_view.h"

namespace gagwire::admin {

// Views of a file for the text-file service that let the check see what
// reading lines hides, while the lines themselves are read by the very
// service the board uses.

// Whether the bytes of the files read through a ByteCensus held a Ctrl-Z
// byte, where reading ends, and what came before it.
struct ByteCounts {
  bool ctrl_z = false;
  // The byte before the Ctrl-Z, or LF when it was the file's first byte,
  // so that a Ctrl-Z right after a line end is told from one inside a line.
  char before_ctrl_z = '\n';
};

// Passes every file through unchanged and finds, in the bytes read, the
// Ctrl-Z byte that ends a file, which reading does not tell from its
// physical end. Meant for one file at a time, read from its start.
class ByteCensus final : public FileSystemView {
 public:
  explicit ByteCensus(FileSystem& files) : FileSystemView(files) {}

  const ByteCounts& counts() const { return counts_; }

  OpenResult open_for_reading(const std::string& name) override;

 private:
  class CountedFile;

  ByteCounts counts_;
};

// Shows every NUL byte of the files read through it as `stand_in`, which
// must be a byte with no meaning for reading lines (not CR, LF, NUL or
// Ctrl-Z). Lines then end where they do for the board, since a NUL is
// dropped wherever it stands, and each line is longer than the board's by
// the NUL bytes it held.
class NulStandIn final : public FileSystemView {
 public:
  NulStandIn(FileSystem& files, char stand_in) : FileSystemView(files), stand_in_(stand_in) {}

  OpenResult open_for_reading(const std::string& name) override;

 private:
  class StandInFile;

  char stand_in_;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_RAW_BYTE_VIEWS_H_
