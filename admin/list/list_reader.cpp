#include "admin/list/list_reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "admin/common/admin_io.h"
#include "admin/list/batch_pipeline.h"
#include "admin/list/raw_byte_views.h"
#include "app/failure_explanation.h"
#include "app/joke_selection.h"
#include "app/run_file.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// Any byte without a meaning for reading lines does as the stand-in.
constexpr char kNulStandIn = '?';

// What the end of the reading needs of the last line read.
struct LastLine {
  bool empty = false;
  bool ends_in_lf = false;
  std::size_t line_feeds = 0;
};

void record_end(const RunError& error, ListShape& shape) {
  if (error.number == kInputPastEndOfFile) {
    shape.end = ListShape::End::kEndOfFile;
  } else if (error.number == kIllegalFunctionCall) {
    shape.end = ListShape::End::kLineTooLong;
  } else {
    shape.end = ListShape::End::kFailed;
    shape.failure = error.number;
    // The file is the caller's to name.
    shape.failure_text = explain_run_error(error).cause_and_hint();
  }
}

// Reading only: closing gives nothing back that could fail the reading.
void close_quietly(TextFile& text) {
  try {
    text.close_all(kAdminSite);
  } catch (const RunError&) {
  }
}

// The lines of the reading in batches for a sink, with the NUL bytes of
// each from a reading through NulStandIn in step with it.
class Batches {
 public:
  Batches(BatchSink& sink, FileSystem& files, std::string_view name, bool count_nuls)
      : sink_(sink), stand_in_files_(files, kNulStandIn), stand_in_(stand_in_files_) {
    batch_ = sink_.hand_on(nullptr, false);
    if (!count_nuls) return;
    try {
      stand_in_.open_input(name, kRunFile, kAdminSite);
      counting_ = true;
    } catch (const RunError&) {
    }
  }
  ~Batches() { close_quietly(stand_in_); }

  // Takes the plain lines that come next in `text` whole, as many as the
  // batch holds, starting with line `index`; returns how many.
  std::uint64_t take_plain_lines(TextFile& text, std::size_t index, std::string_view stop_before) {
    hand_on_when_full(index);
    const std::uint64_t most = batch_->full() ? 1 : LineBatch::kFullLines - batch_->size();
    std::uint64_t taken = 0;
    const std::string_view lines = text.take_plain_lines(kRunFile, most, stop_before, taken);
    if (taken == 0) return 0;
    batch_->add_lines(lines, taken);
    // Plain lines hold no NUL byte.
    if (counting_) {
      batch_->nul_bytes.resize(batch_->nul_bytes.size() + taken, 0);
      skip_stand_in(taken);
    }
    return taken;
  }

  // Line `index`, the next; `nuls_met` says whether the reading has met a
  // NUL byte so far.
  void add(std::size_t index, std::string_view line, bool nuls_met) {
    hand_on_when_full(index);
    if (nuls_met && !nuls_told_) {
      nuls_told_ = true;
      batch_->nul_from = index;
    }
    if (counting_) batch_->nul_bytes.push_back(nul_bytes(line));
    batch_->add(line);
  }

  void finish() { sink_.hand_on(std::move(batch_), true); }

 private:
  // A batch goes on once it is full and ends after a whole joke, with line
  // `index` the first of the next.
  void hand_on_when_full(std::size_t index) {
    if (batch_->size() % 2 != 0 || !batch_->full()) return;
    batch_ = sink_.hand_on(std::move(batch_), false);
    batch_->first = index;
  }

  // Each line is longer in the reading through the stand-in by the NUL
  // bytes it held. Lines longer by them may reach the length limit that
  // the board's lines stay under; lines from there on go uncounted.
  std::uint32_t nul_bytes(std::string_view line) {
    try {
      const std::size_t shown = stand_in_.read_line_view(kRunFile, room_, kAdminSite).size();
      return static_cast<std::uint32_t>(shown - std::min(shown, line.size()));
    } catch (const RunError&) {
      counting_ = false;
      return 0;
    }
  }
  void skip_stand_in(std::uint64_t lines) {
    try {
      lines -= stand_in_.skip_plain_lines(kRunFile, lines, {});
      for (; lines > 0; --lines) stand_in_.skip_line(kRunFile, kAdminSite);
    } catch (const RunError&) {
      counting_ = false;
    }
  }

  BatchSink& sink_;
  std::unique_ptr<LineBatch> batch_;
  NulStandIn stand_in_files_;
  TextFile stand_in_;
  std::string room_;
  bool counting_ = false;
  bool nuls_told_ = false;
};

// The whole reading, its lines handed on to `sink` if there is one, a
// Ctrl-Z byte that ends it told with `find_ctrl_z`.
ListShape read_lines(FileSystem& files, std::string_view name, BatchSink* sink, bool count_nuls,
                     bool find_ctrl_z) {
  ListShape shape;
  ByteCensus census(files);
  std::optional<Batches> batches;
  if (sink) batches.emplace(*sink, files, name, count_nuls);
  TextFile text(find_ctrl_z ? census : files);
  LastLine last;
  try {
    text.open_input(name, kRunFile, kAdminSite);
    shape.opened = true;
    // Room for the few lines that cannot be seen where they were fetched,
    // kept from one to the next.
    std::string room;
    for (;;) {
      // Plain lines hold no LF and, as those taken whole stop before the
      // marker's text, no marker.
      const std::string_view stop_before =
          shape.marker ? std::string_view() : std::string_view(kEndOfListMarker);
      const std::uint64_t plain =
          batches ? batches->take_plain_lines(text, shape.line_count, stop_before)
                  : text.skip_plain_lines(kRunFile, ~std::uint64_t{0}, stop_before);
      if (plain > 0) {
        shape.line_count += plain;
        last = LastLine{};
        if (batches) continue;
      }
      const std::string_view line = text.read_line_view(kRunFile, room, kAdminSite);
      const std::size_t index = shape.line_count++;
      if (!shape.marker && index % 2 == 0 && line == kEndOfListMarker) shape.marker = index;
      last = {line.empty(), !line.empty() && line.back() == '\n', 0};
      if (text.line_feeds_read(kRunFile)) {
        last.line_feeds = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
        shape.add_line_feeds(index, last.line_feeds);
      }
      if (batches) batches->add(index, line, text.nuls_dropped(kRunFile));
    }
  } catch (const RunError& error) {
    record_end(error, shape);
  }
  shape.has_nul_bytes = text.is_open(kRunFile) && text.nuls_dropped(kRunFile);
  close_quietly(text);

  const ByteCounts& counts = census.counts();
  shape.ctrl_z = counts.ctrl_z;
  if (counts.ctrl_z) {
    // After a line end the Ctrl-Z begins a line of its own; anywhere else
    // (a LF inside a line included) it stands on the last line read.
    const std::size_t n = shape.line_count;
    const bool after_line_end = n == 0 || counts.before_ctrl_z == '\r' ||
                                (counts.before_ctrl_z == '\n' && (last.empty || !last.ends_in_lf));
    shape.ctrl_z_line = after_line_end
                            ? shape.editor_line(n)
                            : shape.editor_line(n - 1) + static_cast<int>(last.line_feeds);
  }
  if (batches) batches->finish();
  return shape;
}

}  // namespace

ListShape read_list(FileSystem& files, std::string_view name, BatchWork& work,
                    ReadingOptions options, const std::function<void()>& beside) {
  ListShape shape;
  BatchPipeline pipeline(work);
  pipeline.run(
      [&](BatchSink& sink) {
        shape = read_lines(files, name, &sink, options.count_nuls, options.find_ctrl_z);
      },
      beside);
  return shape;
}

ListShape count_lines(FileSystem& files, std::string_view name, bool find_ctrl_z) {
  return read_lines(files, name, nullptr, false, find_ctrl_z);
}

}  // namespace gagwire::admin
