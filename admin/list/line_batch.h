#ifndef GAGWIRE_ADMIN_LIST_LINE_BATCH_H_
#define GAGWIRE_ADMIN_LIST_LINE_BATCH_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "textio/text_file.h"

namespace gagwire::admin {

// A run of consecutive lines of a list as the board reads them, copied out
// of the reading so that other threads can look at them, with what a
// command takes of each line.
struct LineBatch {
  static constexpr std::size_t kNone = ~std::size_t{0};
  // A batch is full once it holds this many bytes or lines: few enough
  // that the batches in flight cost little, enough that handing one on
  // costs nothing beside looking at its lines. It has room for a block of
  // lines more and two more lines, so that a batch ends after a whole
  // number of jokes.
  static constexpr std::size_t kFullBytes = std::size_t{1} << 19;
  static constexpr std::size_t kFullLines = std::size_t{1} << 14;
  static constexpr std::size_t kRoom =
      kFullBytes + TextFile::kInputBlock + 2 * (TextFile::kMaxLine + 2);

  LineBatch() : bytes_(std::make_unique_for_overwrite<char[]>(kRoom)) {
    ends_.reserve(kFullLines + 1);
  }

  std::size_t first = 0;  // the index of its first line in the list, always even
  // The NUL bytes that reading dropped from each line, when the reading
  // counts them.
  std::vector<std::uint32_t> nul_bytes;
  // The first line, in the list's numbering, that may hold a NUL byte,
  // when the reading met the list's first one during this batch.
  std::size_t nul_from = kNone;

  // What BatchWork::digest makes of the lines, for BatchWork::take:
  std::vector<std::uint8_t> flags;    // one a line, its meaning the work's
  std::vector<std::uint64_t> hashes;  // one a pair of lines 2k, 2k + 1 of the batch

  std::size_t size() const { return ends_.size(); }
  bool full() const { return used_ >= kFullBytes || size() >= kFullLines; }
  // Line `i`, once find_line_ends has run.
  std::string_view line(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends_[i - 1] + 2;
    return {bytes_.get() + start, ends_[i] - start};
  }
  // A line of the board's length at most, to a batch that is not full or
  // holds an odd number of lines.
  void add(std::string_view line) {
    std::memcpy(bytes_.get() + used_, line.data(), line.size());
    used_ += line.size();
    ends_.push_back(static_cast<std::uint32_t>(used_));
    std::memcpy(bytes_.get() + used_, "\r\n", 2);
    used_ += 2;
  }
  // `count` lines as the bytes of a block hold them, each with its CR LF
  // and none with another CR, at most a block of them and, to a batch that
  // is full, one line.
  void add_lines(std::string_view lines, std::size_t count) {
    runs_.push_back({used_, size(), count});
    std::memcpy(bytes_.get() + used_, lines.data(), lines.size());
    used_ += lines.size();
    ends_.resize(size() + count);
  }
  // Finds where the lines that add_lines gave end.
  void find_line_ends() {
    for (const Run& run : runs_) {
      const char* at = bytes_.get() + run.from;
      for (std::size_t k = 0; k < run.count; ++k) {
        const char* end = static_cast<const char*>(
            std::memchr(at, '\r', static_cast<std::size_t>(bytes_.get() + used_ - at)));
        ends_[run.first + k] = static_cast<std::uint32_t>(end - bytes_.get());
        at = end + 2;
      }
    }
    runs_.clear();
  }
  void clear() {
    used_ = 0;
    ends_.clear();
    runs_.clear();
    nul_bytes.clear();
    nul_from = kNone;
  }

 private:
  struct Run {
    std::size_t from;   // where its bytes start
    std::size_t first;  // the number of its first line in the batch
    std::size_t count;
  };

  // The lines one after another, each with a CR LF after it, in the first
  // `used_` bytes.
  std::unique_ptr<char[]> bytes_;
  std::size_t used_ = 0;
  std::vector<std::uint32_t> ends_;  // where each line ends in `bytes_`
  std::vector<Run> runs_;            // lines whose ends are yet to be found
};

// What a command does with the lines of a list read in batches (read_list).
class BatchWork {
 public:
  // Fills the batch's flags and hashes. Called on any thread, for batches
  // in any order, several at once: whatever it changes beside the batch
  // must bear being changed from several threads at once.
  virtual void digest(LineBatch& batch) const = 0;
  // Takes a digested batch, in the order of the list, on one thread at a
  // time (not always the reader's); its lines are gone afterwards.
  virtual void take(const LineBatch& batch) = 0;

 protected:
  ~BatchWork() = default;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LINE_BATCH_H_
