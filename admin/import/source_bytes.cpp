/*
 * Reads a file or standard input whole into one block that doubles as it fills. Both readers hand
 * `read_all` a small function that fetches the next bytes, then look at how the reading ended
 * before they return the block or report a failure.
 */
#include "admin/import/source_bytes.h"

#include <limits>
#include <new>

#include "app/failure_explanation.h"

namespace gagwire::admin {
namespace {

// A device that never ends, such as /dev/zero, is stopped here.
constexpr std::size_t kLargestSource = std::size_t{1} << 30;
constexpr std::size_t kFirstBlock = std::size_t{1} << 20;

}  // namespace

void SourceBytes::grow() {
  // Capacities run 1 MiB, 2 MiB, 4 MiB and so on.
  const std::size_t capacity = capacity_ == 0 ? kFirstBlock : 2 * capacity_;
  void* grown = std::realloc(data_.get(), capacity);
  if (grown == nullptr) throw std::bad_alloc();
  // realloc has already freed or reused the old block, so `data_` must let go of it without
  // freeing it again. Had realloc failed, `data_` would still own it.
  static_cast<void>(data_.release());
  data_.reset(static_cast<char*>(grown));
  capacity_ = capacity;
}

std::optional<SourceBytes> read_input_bytes(AdminIo& io, Diagnostics& diagnostics) {
  SourceBytes bytes;
  // The limit is one below the largest size because `read_all` adds 1 to it, which would otherwise
  // wrap to 0.
  bytes.read_all(
      [&](char* buffer, std::size_t room) {
        io.input.read(buffer, static_cast<std::streamsize>(room));
        return static_cast<std::size_t>(io.input.gcount());
      },
      std::numeric_limits<std::size_t>::max() - 1);
  if (io.input.bad()) {
    diagnostics.fail("standard input", "read error");
    return std::nullopt;
  }
  return bytes;
}

std::optional<SourceBytes> read_file_bytes(const std::string& path, AdminIo& io,
                                           Diagnostics& diagnostics) {
  SourceBytes bytes;
  OpenResult opened = io.files.open_for_reading(path);
  if (!opened.file) {
    diagnostics.fail(explain_refusal(path, HostCall::kOpenForReading, opened.error));
    return std::nullopt;
  }
  HostError failure;
  const bool whole = bytes.read_all(
      [&](char* buffer, std::size_t room) -> std::size_t {
        IoResult result = opened.file->read(buffer, room);
        failure = result.error;
        // An error ends the loop as the end of the file does, so `failure` has to be checked
        // before `whole`.
        return result.error ? 0 : result.count;
      },
      kLargestSource);
  if (failure) {
    diagnostics.fail(explain_refusal(path, HostCall::kRead, failure));
    return std::nullopt;
  }
  if (!whole) {
    diagnostics.fail(path, "it holds more than 1 GiB, which is no text of jokes");
    return std::nullopt;
  }
  opened.file->close();
  return bytes;
}

}  // namespace gagwire::admin
