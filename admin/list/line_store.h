#ifndef GAGWIRE_ADMIN_LIST_LINE_STORE_H_
#define GAGWIRE_ADMIN_LIST_LINE_STORE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gagwire::admin {

// The lines of a joke list, kept in blocks of a mebibyte with eight bytes
// of bookkeeping a line, so that a list of ten million jokes costs little
// more than its file: a vector of strings would spend 32 bytes and a heap
// block on every line. Lines are up to 32,766 bytes, as the board reads
// them; the views it gives stay valid as long as the store.
class LineStore final {
 public:
  LineStore() = default;
  LineStore(LineStore&&) = default;
  LineStore& operator=(LineStore&&) = default;
  LineStore(const LineStore& other);
  LineStore& operator=(const LineStore& other);

  void push_back(std::string_view line);

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view operator[](std::size_t index) const;
  std::string_view back() const { return (*this)[size() - 1]; }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  static constexpr int kLengthBits = 20;

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = kBlock;         // bytes taken in the last block
  std::vector<std::uint64_t> lines_;  // start << kLengthBits | length
};

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_LIST_LINE_STORE_H_
