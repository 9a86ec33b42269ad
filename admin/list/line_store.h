#ifndef GAGWIRE_ADMIN_LIST_LINE_STORE_H_
#define GAGWIRE_ADMIN_LIST_LINE_STORE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gagwire::admin {

// The lines of a joke list, kept in blocks of up to a mebibyte with eight
// bytes of bookkeeping a line, so that a list of ten million jokes costs
// little more than its file: a vector of strings would spend 32 bytes and
// a heap block on every line. The first blocks and the first piece of the
// index start small and double, so that a short list costs little. Lines
// are up to 32,766 bytes, as the board reads them; the views it gives
// stay valid as long as the store.
class LineStore final {
 public:
  LineStore() = default;
  LineStore(LineStore&& other) noexcept;
  LineStore& operator=(LineStore&& other) noexcept;
  LineStore(const LineStore& other);
  LineStore& operator=(const LineStore& other);

  // Returns the line as stored.
  std::string_view push_back(std::string_view line);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Inline: the check looks up each line as it is read.
  std::string_view operator[](std::size_t index) const {
    const std::uint64_t entry = index_[index / kIndexPiece][index % kIndexPiece];
    const std::uint64_t start = entry >> kLengthBits;
    const std::size_t length = entry & ((std::uint64_t{1} << kLengthBits) - 1);
    return {blocks_[start / kBlock].get() + start % kBlock, length};
  }
  std::string_view back() const { return (*this)[size() - 1]; }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  static constexpr int kLengthBits = 20;
  // Lines a piece of the index holds. The index grows a piece at a time,
  // never moved as a single vector's would be each time it doubles: on ten
  // million jokes that copying and its fresh pages take longer than
  // filling the index.
  static constexpr std::size_t kIndexPiece = std::size_t{1} << 16;
  static constexpr std::size_t kFirstBlock = 4096;
  static constexpr std::size_t kFirstPiece = 256;

  // Block k holds the bytes from k * kBlock on, however long it is.
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t room_ = 0;  // bytes the last block holds
  std::size_t used_ = 0;  // ... and those taken
  // Each line's start << kLengthBits | length, by pieces.
  std::vector<std::unique_ptr<std::uint64_t[]>> index_;
  std::size_t first_piece_room_ = 0;  // lines the first piece holds
  std::size_t count_ = 0;             // lines in the index
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LINE_STORE_H_
