#include "admin/list/joke_list.h"

#include <algorithm>

#include "admin/common/admin_io.h"
#include "admin/list/raw_byte_views.h"
#include "app/failure_explanation.h"
#include "app/joke_selection.h"
#include "app/run_file.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// Any byte without a meaning for reading lines does as the stand-in.
constexpr char kNulStandIn = '?';

// Reads every line of `name` until the end of the file or a failure, which
// `scan` records, and hands each to `take` as a view that is valid until
// the next. Returns whether a line held a LF.
template <typename Take>
bool read_all_lines(FileSystem& files, std::string_view name, ListScan& scan, Take take) {
  TextFile text(files);
  bool line_feeds = false;
  try {
    text.open_input(name, kRunFile, kAdminSite);
    scan.opened = true;
    // Room for the few lines that cannot be seen where they were fetched,
    // kept from one to the next.
    std::string room;
    for (;;) take(text.read_line_view(kRunFile, room, kAdminSite));
  } catch (const RunError& error) {
    // A failed read leaves the file open. A LF in a line that failed for
    // its length counts too, and changes no line's number.
    line_feeds = text.is_open(kRunFile) && text.line_feeds_read(kRunFile);
    if (error.number == kInputPastEndOfFile) {
      scan.end = ListScan::End::kEndOfFile;
    } else if (error.number == kIllegalFunctionCall) {
      scan.end = ListScan::End::kLineTooLong;
    } else {
      scan.end = ListScan::End::kFailed;
      scan.failure = error.number;
      // The file is the caller's to name.
      scan.failure_text = explain_run_error(error).cause_and_hint();
    }
  }
  // Reading only: closing gives nothing back that could fail the scan.
  try {
    text.close_all(kAdminSite);
  } catch (const RunError&) {
  }
  return line_feeds;
}

}  // namespace

int ListScan::editor_line(std::size_t index) const {
  if (editor_starts.empty()) return static_cast<int>(index) + 1;
  const std::size_t last = editor_starts.size() - 1;
  if (index <= last) return editor_starts[index];
  return editor_starts[last] + static_cast<int>(index - last);
}

bool ListScan::lf_alone() const {
  return lines.size() == 1 && !marker && end != End::kLineTooLong &&
         lines[0].find('\n') != std::string_view::npos;
}

ListScan scan_list(FileSystem& files, std::string_view name, bool count_nuls,
                   LineWatcher* watcher) {
  ListScan scan;
  ByteCensus census(files);
  const bool line_feeds = read_all_lines(census, name, scan, [&](std::string_view line) {
    const std::size_t index = scan.lines.size();
    if (!scan.marker && index % 2 == 0 && line == kEndOfListMarker) scan.marker = index;
    const std::string_view kept = scan.lines.push_back(line);
    if (watcher) watcher->line_read(index, kept);
  });
  // Each line the board reads ends where an editor's does too (CR LF), and
  // every LF inside it starts another line for the editor.
  if (line_feeds) {
    scan.editor_starts.reserve(scan.lines.size() + 1);
    int start = 1;
    for (std::size_t i = 0; i < scan.lines.size(); ++i) {
      const std::string_view line = scan.lines[i];
      scan.editor_starts.push_back(start);
      start += 1 + static_cast<int>(std::count(line.begin(), line.end(), '\n'));
    }
    scan.editor_starts.push_back(start);
  }
  const ByteCounts& counts = census.counts();
  scan.ctrl_z = counts.ctrl_z;
  if (counts.ctrl_z) {
    // After a line end the Ctrl-Z begins a line of its own; anywhere else
    // (a LF inside a line included) it stands on the last line read.
    const std::size_t n = scan.lines.size();
    const bool after_line_end = n == 0 || counts.before_ctrl_z == '\r' ||
                                (counts.before_ctrl_z == '\n' &&
                                 (scan.lines.back().empty() || scan.lines.back().back() != '\n'));
    scan.ctrl_z_line =
        after_line_end
            ? scan.editor_line(n)
            : scan.editor_line(n - 1) + static_cast<int>(std::count(scan.lines.back().begin(),
                                                                    scan.lines.back().end(), '\n'));
  }

  if (count_nuls && counts.nul_bytes > 0) {
    NulStandIn stand_in(files, kNulStandIn);
    ListScan again;
    std::vector<std::size_t> shown;  // the length of each line
    read_all_lines(stand_in, name, again,
                   [&](std::string_view line) { shown.push_back(line.size()); });
    // Lines longer by their NUL bytes may reach the length limit that the
    // board's lines stay under; lines from there on go uncounted.
    scan.nul_bytes.assign(scan.lines.size(), 0);
    for (std::size_t i = 0; i < scan.lines.size() && i < shown.size(); ++i) {
      scan.nul_bytes[i] = shown[i] - std::min(shown[i], scan.lines[i].size());
    }
  }
  return scan;
}

}  // namespace gagwire::admin
