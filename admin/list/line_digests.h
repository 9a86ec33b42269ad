#ifndef GAGWIRE_ADMIN_LIST_LINE_DIGESTS_H_
#define GAGWIRE_ADMIN_LIST_LINE_DIGESTS_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "admin/list/joke_list.h"

namespace gagwire::admin {

// What the check takes of each line as the list is read (LineWatcher):
// whether the line rules can find anything in it at all, and the
// joke_hash of each pair of lines, from the first two on.
class LineDigests final : public LineWatcher {
 public:
  void line_read(std::size_t index, std::string_view line) override;

  // Whether line `index` of those read may hold something to report.
  bool worth_a_look(std::size_t index) const {
    return (worth_a_look_[index / 64] >> index % 64 & 1) != 0;
  }
  // The first line from `index` on that is worth a look, or the number of
  // lines read when there is none.
  std::size_t next_worth_a_look(std::size_t index) const;
  // The joke_hash of lines 2k and 2k + 1 for each k, in order.
  std::deque<std::uint64_t>& joke_hashes() { return joke_hashes_; }

 private:
  std::vector<std::uint64_t> worth_a_look_;  // a bit a line, from the lowest
  std::size_t lines_ = 0;
  std::string_view first_line_;  // of the pair being read
  // A deque grows without moving what it holds: on ten million jokes the
  // copies and fresh pages of a vector's doublings cost more than the
  // hashes themselves.
  std::deque<std::uint64_t> joke_hashes_;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LINE_DIGESTS_H_
