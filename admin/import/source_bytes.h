#ifndef GAGWIRE_ADMIN_IMPORT_SOURCE_BYTES_H_
#define GAGWIRE_ADMIN_IMPORT_SOURCE_BYTES_H_

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "admin/common/admin_io.h"
#include "admin/common/diagnostics.h"

namespace gagwire::admin {

// The bytes of a source read whole, in one block that grows in place as
// they come: a source of a hundred megabytes read into a string would be
// copied each time the string doubled, and would hold the old and the new
// copy at once.
class SourceBytes final {
 public:
  std::string_view view() const { return {data_.get(), size_}; }

  // Reads what `read(buffer, room)` gives, as many bytes as it returns,
  // until it returns 0 or the bytes are more than `most`; returns false
  // when they are.
  template <typename Read>
  bool read_all(Read read, std::size_t most) {
    for (;;) {
      if (size_ == capacity_) grow();
      const std::size_t room = std::min(capacity_ - size_, most + 1 - size_);
      const std::size_t got = read(data_.get() + size_, room);
      if (got == 0) return true;
      size_ += got;
      if (size_ > most) return false;
    }
  }

 private:
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  // Doubles the block; the allocator moves a large one by its pages, not
  // by copying its bytes.
  void grow();

  std::unique_ptr<char, Free> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The whole of the file `path`, read through `io.files`: a file of more
// than 1 GiB is refused, as the backup's copy refuses one. Nothing after
// telling `diagnostics` why.
std::optional<SourceBytes> read_file_bytes(const std::string& path, AdminIo& io,
                                           Diagnostics& diagnostics);

// The whole of standard input, however long.
std::optional<SourceBytes> read_input_bytes(AdminIo& io, Diagnostics& diagnostics);

}  // namespace gagwire::admin

#endif  // GAGWIRE_ADMIN_IMPORT_SOURCE_BYTES_H_
