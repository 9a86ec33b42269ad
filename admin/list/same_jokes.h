#ifndef GAGWIRE_ADMIN_LIST_SAME_JOKES_H_
#define GAGWIRE_ADMIN_LIST_SAME_JOKES_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "admin/list/line_store.h"

namespace gagwire::admin {

// A joke of a list that is the same as one before it (joke_key: the same
// two lines, letter case and blanks aside), with the first joke it is the
// same as; jokes numbered from 0.
struct SameJoke {
  std::size_t later;
  std::size_t first;
  bool operator==(const SameJoke&) const = default;
};

// Every joke among the first `jokes` of a list that is the same as one
// before it, by `later`. `hashes` holds the joke_hash of each of them in
// order, and is used up: a list of ten million jokes leaves no room for a
// copy. `lines` holds the list's lines, two a joke; keys are made only for
// jokes whose hashes meet, so that two jokes are the same exactly when
// their keys are equal.
std::vector<SameJoke> same_jokes(std::deque<std::uint64_t>& hashes, std::size_t jokes,
                                 const LineStore& lines);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_SAME_JOKES_H_
