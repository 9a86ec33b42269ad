/*
 * Maps the board's line indexes to an editor's line numbers through running totals of the LF bytes
 * inside lines.
 */
#include "admin/list/list_shape.h"

#include <algorithm>

namespace gagwire::admin {

int ListShape::editor_line(std::size_t index) const {
  // The LF bytes of the lines before `index`.
  const auto after = std::partition_point(line_feeds_.begin(), line_feeds_.end(),
                                          [index](const LineFeeds& l) { return l.index < index; });
  const std::size_t before = after == line_feeds_.begin() ? 0 : std::prev(after)->through;
  return static_cast<int>(index + before) + 1;
}

bool ListShape::lf_alone() const {
  return line_count == 1 && !marker && end != End::kLineTooLong && first_line_feed;
}

void ListShape::add_line_feeds(std::size_t index, std::size_t count) {
  if (count == 0) return;
  if (index == 0) first_line_feed = true;
  const std::size_t before = line_feeds_.empty() ? 0 : line_feeds_.back().through;
  // Indexes must arrive in ascending order, as editor_line searches them by halving.
  line_feeds_.push_back({index, before + count});
}

}  // namespace gagwire::admin
