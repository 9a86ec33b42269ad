#ifndef GAGWIRE_ADMIN_LIST_LIST_SHAPE_H_
#define GAGWIRE_ADMIN_LIST_LIST_SHAPE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gagwire::admin {

// A joke list as the board reads it, without its lines: how many there
// are, read to the end of the file (beyond the marker, which the board
// never does), where the marker stands, how the reading ended, and where
// each line starts for an editor. What a command keeps of a list it only
// looks through.
struct ListShape {
  enum class End {
    kEndOfFile,    // the physical end, or a Ctrl-Z byte (see ctrl_z)
    kLineTooLong,  // a line of 32,767 bytes or more, which fails every read
    kFailed,       // the file could not be opened or read: see failure
  };

  std::size_t line_count = 0;
  // The index of the end-of-list marker, the first line equal to it where a
  // joke's first line is due.
  std::optional<std::size_t> marker;
  End end = End::kEndOfFile;
  std::uint16_t failure = 0;     // the run's failure number, for kFailed
  std::string failure_text;      // ... told as gagwire tells it, with its hint, less the file
  bool opened = false;           // false when the failure came at the open
  bool ctrl_z = false;           // a Ctrl-Z byte ended the file
  int ctrl_z_line = 0;           // ... on this line, as an editor counts
  bool has_nul_bytes = false;    // reading dropped NUL bytes
  bool first_line_feed = false;  // the first line holds a LF

  // The number of whole jokes before the marker, or in the whole file when
  // it has none.
  std::size_t jokes() const { return (marker ? *marker : line_count) / 2; }
  // The line number an editor shows for the start of line `index` (which
  // may be one past the last), counting the LF bytes inside lines as the
  // line ends they look like to it.
  int editor_line(std::size_t index) const;
  // Whether the file's lines end in LF alone, as Unix editors write them:
  // with no CR in it, the board reads the whole file as one line.
  bool lf_alone() const;

  // Records that line `index`, the last so far, holds `count` LF bytes.
  void add_line_feeds(std::size_t index, std::size_t count);

 private:
  // Each line that holds a LF, with the LF bytes of the lines up to it:
  // a line without one starts an editor's line after the line before, so
  // only these few are kept.
  struct LineFeeds {
    std::size_t index;
    std::size_t through;
  };
  std::vector<LineFeeds> line_feeds_;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LIST_SHAPE_H_
