#ifndef GAGWIRE_ADMIN_LIST_JOKE_LIST_H_
#define GAGWIRE_ADMIN_LIST_JOKE_LIST_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/list/line_store.h"
#include "platform/file_system.h"

namespace gagwire::admin {

// A joke list as the board reads it: every line that the text-file service
// gives, read to the end of the file (beyond the marker, which the board
// never does), and how the reading ended.
struct ListScan {
  enum class End {
    kEndOfFile,    // the physical end, or a Ctrl-Z byte (see ctrl_z)
    kLineTooLong,  // a line of 32,767 bytes or more, which fails every read
    kFailed,       // the file could not be opened or read: see failure
  };

  LineStore lines;
  // The index of the end-of-list marker, the first line equal to it where a
  // joke's first line is due.
  std::optional<std::size_t> marker;
  End end = End::kEndOfFile;
  std::uint16_t failure = 0;  // the run's failure number, for kFailed
  std::string failure_text;   // ... told as gagwire tells it, with its hint, less the file
  bool opened = false;        // false when the failure came at the open
  bool ctrl_z = false;        // a Ctrl-Z byte ended the file
  int ctrl_z_line = 0;        // ... on this line, as an editor counts
  // NUL bytes that reading dropped from each line; empty when there were none.
  std::vector<std::size_t> nul_bytes;

  // The number of whole jokes before the marker, or in the whole file when
  // it has none.
  std::size_t jokes() const { return (marker ? *marker : lines.size()) / 2; }
  // The line number an editor shows for the start of line `index` (which
  // may be one past the last), counting the LF bytes inside lines as the
  // line ends they look like to it.
  int editor_line(std::size_t index) const;
  // Whether the file's lines end in LF alone, as Unix editors write them:
  // with no CR in it, the board reads the whole file as one line.
  bool lf_alone() const;

  // Where each line starts for an editor, with one more entry for the end;
  // filled by scan_list only when a line holds a LF, since otherwise line
  // `index` starts at index + 1.
  std::vector<int> editor_starts;
};

// What a caller takes of each line as scan_list reads it, while the line's
// bytes are still in the processor's cache: a long list is far larger than
// the cache, and a pass over its lines afterwards reads them all again from
// memory.
class LineWatcher {
 public:
  // Called once line `index` is read, with the line as the scan keeps it:
  // the view stays valid as long as the scan's lines.
  virtual void line_read(std::size_t index, std::string_view line) = 0;

 protected:
  ~LineWatcher() = default;
};

// Reads the list `name` (given to the text-file service as it is) through
// `files`, showing each line to `watcher` if there is one. Never throws
// for what is in the file or for a failure to read it; those are in the
// result. With `count_nuls`, a file that holds NUL bytes is read a second
// time to count them line by line.
ListScan scan_list(FileSystem& files, std::string_view name, bool count_nuls,
                   LineWatcher* watcher = nullptr);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_JOKE_LIST_H_
