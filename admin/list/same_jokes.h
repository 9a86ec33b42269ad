#ifndef GAGWIRE_ADMIN_LIST_SAME_JOKES_H_
#define GAGWIRE_ADMIN_LIST_SAME_JOKES_H_

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gagwire::admin {

// Which jokes of a list are the same as one before them (joke_key: the
// same two lines, letter case and blanks aside), found in two readings
// of the list that keep neither its lines nor a word for every joke, so
// that a list of many copies of one joke costs no more than one of a few
// jokes. The first reading adds each joke's joke_hash to SharedHashes;
// only when two jokes share one does a second reading, through SameJokes,
// compare their keys, so that two jokes are the same exactly when their
// keys are equal.

// The joke hashes of a list, each told whether more than one joke had it:
// tables of eight-byte slots with one slot a hash, a quarter of them free
// at least, where a node-based set would spend five times as much. The
// hashes are spread over many tables by their top bits, each with a lock
// of its own, so that the threads that digest a list's lines add their
// hashes at once, a table at a time.
class SharedHashes final {
 public:
  // Adds the hashes of some jokes, and sets met[k] to whether a joke added
  // before, or hashes[j] for some j other than k, had hashes[k]: of two
  // jokes with one hash, one is told. Safe to call from several threads at
  // once.
  void add(std::span<const std::uint64_t> hashes, std::span<std::uint8_t> met);
  // Whether more than one joke added had `hash`; for once the adding is
  // over, and then safe from several threads at once.
  bool shared(std::uint64_t hash) const;
  bool any_shared() const { return any_shared_; }

 private:
  static constexpr int kTableBits = 8;
  static constexpr std::size_t kTables = std::size_t{1} << kTableBits;

  // Each on cache lines of its own: the threads take the locks of
  // different tables at once.
  struct alignas(64) Table {
    std::size_t home(std::uint64_t word) const {
      return static_cast<std::size_t>((word << kTableBits) >> shift);
    }
    // Adds `word`; returns whether it was there already.
    bool add(std::uint64_t word);
    void prefetch(std::uint64_t word) const {
      if (!slots.empty()) __builtin_prefetch(&slots[home(word)]);
    }
    void grow();

    std::mutex lock;
    // Each hash without its lowest two bits, which tell that the slot is
    // taken (2) and that the hash is shared (1); 0 marks a free slot.
    // Hashes that differ only in those bits count as one, which makes the
    // second reading compare a few more keys and changes nothing it finds.
    std::vector<std::uint64_t> slots;
    int shift = 64;  // 64 less the bits of a slot's number
    std::size_t count = 0;
  };

  static std::size_t table_number(std::uint64_t hash) {
    return static_cast<std::size_t>(hash >> (64 - kTableBits));
  }

  std::array<Table, kTables> tables_;
  std::atomic<bool> any_shared_ = false;
};

// The second reading: for each joke in the list's order, the first joke
// before it with the same key, among those whose hash `hashes` holds as
// shared. Keeps the key of the first joke of each key whose hash is shared,
// and nothing of the others.
class SameJokes final {
 public:
  // A joke before, numbered from 0, and the editor's lines of its two lines.
  struct Earlier {
    std::size_t joke;
    int first_line;
    int second_line;
    bool operator==(const Earlier&) const = default;
  };

  // `hashes` must outlive this.
  explicit SameJokes(const SharedHashes& hashes) : hashes_(hashes) {}

  // Joke `joke`, the next after those given before, with its two lines,
  // their lines for an editor and `hash`, its joke_hash.
  std::optional<Earlier> earlier(std::size_t joke, std::uint64_t hash, std::string_view first,
                                 std::string_view second, int first_line, int second_line);

 private:
  struct Kept {
    std::string key;
    Earlier joke;
  };

  const SharedHashes& hashes_;
  // The keys of the first jokes of each shared hash, by the hash.
  std::unordered_map<std::uint64_t, std::vector<Kept>> kept_;
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_SAME_JOKES_H_
