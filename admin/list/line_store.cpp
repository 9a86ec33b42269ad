/*
 * Copies each line into the last block and records its block, offset and length as one number in a
 * piecewise index. Full blocks are left where they are and new ones added, so earlier views
 * survive later appends.
 */
#include "admin/list/line_store.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace gagwire::admin {

LineStore::LineStore(const LineStore& other) {
  for (std::size_t i = 0; i < other.size(); ++i) push_back(other[i]);
}

// The blocks change owner without moving, so views stay valid; zeroed counters leave the source an
// empty store.
LineStore::LineStore(LineStore&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      room_(std::exchange(other.room_, 0)),
      used_(std::exchange(other.used_, 0)),
      index_(std::move(other.index_)),
      first_piece_room_(std::exchange(other.first_piece_room_, 0)),
      count_(std::exchange(other.count_, 0)) {}

LineStore& LineStore::operator=(LineStore&& other) noexcept {
  blocks_ = std::move(other.blocks_);
  room_ = std::exchange(other.room_, 0);
  used_ = std::exchange(other.used_, 0);
  index_ = std::move(other.index_);
  first_piece_room_ = std::exchange(other.first_piece_room_, 0);
  count_ = std::exchange(other.count_, 0);
  return *this;
}

LineStore& LineStore::operator=(const LineStore& other) {
  // The copy is finished before the old lines go, so a failed allocation leaves them intact.
  if (this != &other) *this = LineStore(other);
  return *this;
}

std::string_view LineStore::push_back(std::string_view line) {
  // The length has to fit the low 20 bits of an index entry.
  if (line.size() >= kBlock) throw std::length_error("a line longer than the board reads");
  // A line never straddles two blocks; the rest of a block too full for it
  // is left unused.
  if (room_ - used_ < line.size() || blocks_.empty()) {
    room_ = std::max(blocks_.empty() ? kFirstBlock : std::min(2 * room_, kBlock), line.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(room_));
    used_ = 0;
  }
  char* stored = blocks_.back().get() + used_;
  std::memcpy(stored, line.data(), line.size());
  const std::uint64_t start = (blocks_.size() - 1) * kBlock + used_;
  if (count_ % kIndexPiece == 0) {
    const std::size_t piece = count_ == 0 ? kFirstPiece : kIndexPiece;
    index_.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(piece));
    if (count_ == 0) first_piece_room_ = piece;
  } else if (count_ == first_piece_room_) {
    // Still in the first piece, which is full: a piece twice as long.
    first_piece_room_ *= 2;
    auto longer = std::make_unique_for_overwrite<std::uint64_t[]>(first_piece_room_);
    std::copy(index_[0].get(), index_[0].get() + count_, longer.get());
    index_[0] = std::move(longer);
  }
  // Start 5 and length 3 pack to 5 * 1048576 + 3 = 5242883.
  index_.back()[count_ % kIndexPiece] = start << kLengthBits | line.size();
  ++count_;
  used_ += line.size();
  return {stored, line.size()};
}

}  // namespace gagwire::admin
