#include "admin/list/same_jokes.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string>

#include "admin/list/joke_identity.h"

namespace gagwire::admin {
namespace {

// A joke as a word: its hash's high bits over its number in the low bits,
// so that sorting words puts the jokes of one hash together in their order.
struct WordBits {
  int index_bits;
  std::uint64_t index_mask() const { return (std::uint64_t{1} << index_bits) - 1; }
  std::uint64_t hash_mask() const { return ~index_mask(); }
};

// The words of the first `jokes` hashes (used up), in groups by their top
// bits: `starts[g]` is where group g begins, and the last entry the end.
// From 2,048 to 4,096 words a group, and no more than 2,048 groups (larger
// ones on lists of over eight million jokes), which a pass fills a few at a
// time: each stays in the cache while a table of its hashes finds any that
// meet. On ten million jokes a sort of every word would take several
// passes over memory.
struct Groups {
  std::unique_ptr<std::uint64_t[]> words;
  std::vector<std::size_t> starts;
};

Groups grouped_words(std::deque<std::uint64_t>& hashes, std::size_t jokes, WordBits bits) {
  const int group_bits = std::min(11, static_cast<int>(std::bit_width(jokes >> 12)));
  const auto group_of = [group_bits](std::uint64_t word) -> std::size_t {
    return group_bits == 0 ? 0 : static_cast<std::size_t>(word >> (64 - group_bits));
  };
  Groups groups;
  groups.starts.assign((std::size_t{1} << group_bits) + 1, 0);
  auto hash = hashes.begin();
  for (std::size_t joke = 0; joke < jokes; ++joke, ++hash) ++groups.starts[group_of(*hash) + 1];
  for (std::size_t g = 1; g < groups.starts.size(); ++g) groups.starts[g] += groups.starts[g - 1];
  // Every word is written below before it is read.
  groups.words = std::make_unique_for_overwrite<std::uint64_t[]>(jokes);
  std::vector<std::size_t> next(groups.starts.begin(), groups.starts.end() - 1);
  hash = hashes.begin();
  for (std::size_t joke = 0; joke < jokes; ++joke, ++hash)
    groups.words[next[group_of(*hash)]++] = (*hash & bits.hash_mask()) | joke;
  hashes = {};
  return groups;
}

// Whether two of the `size` words of `group` share a hash, found through
// `slots` as an open table of the group's hashes, each slot 1 + the place
// in the group of a word whose hash leads to it, or 0. The table is never
// more than half full.
bool hashes_meet(const std::uint64_t* group, std::size_t size, WordBits bits,
                 std::vector<std::uint32_t>& slots) {
  const int table_bits = static_cast<int>(std::bit_width(2 * size));
  const std::size_t table_mask = (std::size_t{1} << table_bits) - 1;
  std::fill_n(slots.begin(), table_mask + 1, 0);
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t hash = group[i] & bits.hash_mask();
    // The group's words share their top bits; a multiple mixes the rest.
    for (auto at = static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15u) >> (64 - table_bits));;
         at = (at + 1) & table_mask) {
      if (slots[at] == 0) {
        slots[at] = static_cast<std::uint32_t>(i + 1);
        break;
      }
      if ((group[slots[at] - 1] & bits.hash_mask()) == hash) return true;
    }
  }
  return false;
}

// Sorts the words from `group` to `group_end` and copies each run of words
// that share a hash to `kept`, which never reaches past the group being
// read; returns the end of what is kept.
std::uint64_t* keep_shared_runs(std::uint64_t* group, std::uint64_t* group_end, WordBits bits,
                                std::uint64_t* kept) {
  std::sort(group, group_end);
  for (std::uint64_t* run = group; run != group_end;) {
    std::uint64_t* run_end = run + 1;
    while (run_end != group_end && (*run_end & bits.hash_mask()) == (*run & bits.hash_mask()))
      ++run_end;
    if (run_end - run > 1) kept = std::copy(run, run_end, kept);
    run = run_end;
  }
  return kept;
}

// The words of the jokes whose hash another joke shares, sorted.
std::vector<std::uint64_t> shared_hashes(std::deque<std::uint64_t>& hashes, std::size_t jokes,
                                         WordBits bits) {
  const Groups groups = grouped_words(hashes, jokes, bits);
  std::size_t largest = 0;
  for (std::size_t g = 0; g + 1 < groups.starts.size(); ++g)
    largest = std::max(largest, groups.starts[g + 1] - groups.starts[g]);
  std::vector<std::uint32_t> slots(std::bit_ceil(2 * largest + 1));
  std::uint64_t* kept = groups.words.get();
  for (std::size_t g = 0; g + 1 < groups.starts.size(); ++g) {
    std::uint64_t* const group = groups.words.get() + groups.starts[g];
    const std::size_t size = groups.starts[g + 1] - groups.starts[g];
    if (size > 1 && hashes_meet(group, size, bits, slots))
      kept = keep_shared_runs(group, group + size, bits, kept);
  }
  return std::vector<std::uint64_t>(groups.words.get(), kept);
}

}  // namespace

std::vector<SameJoke> same_jokes(std::deque<std::uint64_t>& hashes, std::size_t jokes,
                                 const LineStore& lines) {
  const WordBits bits{std::max(1, static_cast<int>(std::bit_width(jokes)))};
  const std::vector<std::uint64_t> words = shared_hashes(hashes, jokes, bits);
  const auto joke_of = [&bits](std::uint64_t word) {
    return static_cast<std::size_t>(word & bits.index_mask());
  };
  const auto key = [&](std::uint64_t word) {
    const std::size_t joke = joke_of(word);
    return joke_key(lines[2 * joke], lines[2 * joke + 1]);
  };
  std::vector<SameJoke> found;
  for (std::size_t i = 0; i < words.size();) {
    std::size_t end = i + 1;
    while (end < words.size() && (words[end] & bits.hash_mask()) == (words[i] & bits.hash_mask()))
      ++end;
    // Within one hash, the first earlier joke with the same key.
    for (std::size_t k = i + 1; k < end; ++k) {
      const std::string later = key(words[k]);
      for (std::size_t j = i; j < k; ++j) {
        if (key(words[j]) == later) {
          found.push_back({joke_of(words[k]), joke_of(words[j])});
          break;
        }
      }
    }
    i = end;
  }
  std::sort(found.begin(), found.end(),
            [](const SameJoke& a, const SameJoke& b) { return a.later < b.later; });
  return found;
}

}  // namespace gagwire::admin
