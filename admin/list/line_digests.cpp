/*
 * Boils each line down to one bit and each pair to one hash, so that a search can skip 64 unmarked
 * lines at a time.
 */
#include "admin/list/line_digests.h"

#include <bit>

#include "admin/list/joke_identity.h"
#include "admin/list/line_rules.h"
#include "app/joke_selection.h"

namespace gagwire::admin {

void LineDigests::line_read(std::size_t index, std::string_view line) {
  // Most lines of a long list are plain text, with no rule to find.
  const bool worth = !plainly_clean(line) || line.front() == ' ' || line.back() == ' ' ||
                     line.size() == std::string_view(kEndOfListMarker).size();
  // Lines must come in order from 0: only multiples of 64 open a word.
  if (index % 64 == 0) worth_a_look_.push_back(0);
  worth_a_look_.back() |= std::uint64_t{worth} << index % 64;
  lines_ = index + 1;
  if (index % 2 == 0) {
    // Only a view: its bytes must last until the next call.
    first_line_ = line;
  } else {
    joke_hashes_.push_back(joke_hash(first_line_, line));
  }
}

std::size_t LineDigests::next_worth_a_look(std::size_t index) const {
  std::size_t word = index / 64;
  if (word >= worth_a_look_.size()) return lines_;
  // Drops the lines before `index`: 70 clears bits 0 to 5 of word 1.
  std::uint64_t bits = worth_a_look_[word] & (~std::uint64_t{0} << index % 64);
  while (bits == 0) {
    if (++word == worth_a_look_.size()) return lines_;
    bits = worth_a_look_[word];
  }
  return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

}  // namespace gagwire::admin
