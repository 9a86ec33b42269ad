#include "admin/list/same_jokes.h"

#include <algorithm>
#include <bit>

#include "admin/list/joke_identity.h"

namespace gagwire::admin {
namespace {

constexpr std::uint64_t kTaken = 2;
constexpr std::uint64_t kShared = 1;
constexpr std::uint64_t kFlags = kTaken | kShared;

std::uint64_t word_of(std::uint64_t hash) { return (hash & ~kFlags) | kTaken; }

// How many hashes ahead of the one added its slot is fetched.
constexpr std::uint32_t kAhead = 8;

}  // namespace

void SharedHashes::add(std::span<const std::uint64_t> hashes, std::span<std::uint8_t> met) {
  // The hashes by their table, so that each table is locked once.
  std::array<std::uint32_t, kTables + 1> starts{};
  for (std::uint64_t hash : hashes) ++starts[table_number(hash) + 1];
  for (std::size_t t = 1; t <= kTables; ++t) starts[t] += starts[t - 1];
  std::vector<std::uint32_t> order(hashes.size());
  std::array<std::uint32_t, kTables> next;
  std::copy(starts.begin(), starts.end() - 1, next.begin());
  for (std::size_t k = 0; k < hashes.size(); ++k)
    order[next[table_number(hashes[k])]++] = static_cast<std::uint32_t>(k);
  // Threads that add at once start at tables of their own and go round,
  // rather than queue for the same locks one after another.
  const std::size_t first = table_number(hashes.empty() ? 0 : hashes[0]);
  for (std::size_t turn = 0; turn < kTables; ++turn) {
    const std::size_t t = (first + turn) % kTables;
    if (starts[t] == starts[t + 1]) continue;
    Table& table = tables_[t];
    std::lock_guard hold(table.lock);
    // The slots a few hashes ahead are fetched while one is added: a long
    // list's tables are far larger than the cache, and one look at a time
    // would wait for memory every time.
    const std::uint32_t end = starts[t + 1];
    for (std::uint32_t at = starts[t]; at < std::min(end, starts[t] + kAhead); ++at)
      table.prefetch(word_of(hashes[order[at]]));
    for (std::uint32_t at = starts[t]; at < end; ++at) {
      if (at + kAhead < end) table.prefetch(word_of(hashes[order[at + kAhead]]));
      const std::uint32_t k = order[at];
      met[k] = table.add(word_of(hashes[k]));
      if (met[k]) any_shared_ = true;
    }
  }
}

bool SharedHashes::Table::add(std::uint64_t word) {
  // Three in four slots taken at most: probes stay short.
  if (4 * (count + 1) > 3 * slots.size()) grow();
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = home(word);; at = (at + 1) & mask) {
    std::uint64_t& slot = slots[at];
    if (slot == 0) {
      slot = word;
      ++count;
      return false;
    }
    if ((slot | kShared) == (word | kShared)) {
      slot |= kShared;
      return true;
    }
  }
}

bool SharedHashes::shared(std::uint64_t hash) const {
  const Table& table = tables_[table_number(hash)];
  if (table.slots.empty()) return false;
  const std::uint64_t word = word_of(hash) | kShared;
  const std::size_t mask = table.slots.size() - 1;
  for (std::size_t at = table.home(word);; at = (at + 1) & mask) {
    const std::uint64_t slot = table.slots[at];
    if (slot == 0) return false;
    if ((slot | kShared) == word) return (slot & kShared) != 0;
  }
}

void SharedHashes::Table::grow() {
  std::vector<std::uint64_t> old(slots.empty() ? 64 : 2 * slots.size(), 0);
  old.swap(slots);
  shift = 64 - std::countr_zero(slots.size());
  const std::size_t mask = slots.size() - 1;
  for (std::uint64_t word : old) {
    if (word == 0) continue;
    std::size_t at = home(word);
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = word;
  }
}

std::optional<SameJokes::Earlier> SameJokes::earlier(std::size_t joke, std::uint64_t hash,
                                                     std::string_view first,
                                                     std::string_view second, int first_line,
                                                     int second_line) {
  if (!hashes_.shared(hash)) return std::nullopt;
  std::vector<Kept>& same_hash = kept_[hash];
  for (const Kept& kept : same_hash)
    if (has_key(kept.key, first, second)) return kept.joke;
  same_hash.push_back({joke_key(first, second), {joke, first_line, second_line}});
  return std::nullopt;
}

}  // namespace gagwire::admin
