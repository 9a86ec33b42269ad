#include "admin/import/new_list.h"

#include <cstdint>
#include <memory>

#include "admin/common/admin_io.h"
#include "admin/common/replace_file.h"
#include "admin/common/user_paths.h"
#include "app/joke_selection.h"
#include "textio/failure_number.h"
#include "textio/host_errors.h"
#include "textio/text_file.h"

namespace gagwire::admin {
namespace {

// A list of a million jokes in the text-file service's blocks of 512
// bytes would take 150,000 writes; the bytes are the same in larger ones.
constexpr std::size_t kBlock = std::size_t{1} << 20;

// The list's file as it is written, failing as the text-file service
// fails on a file it writes: the same failure numbers, site and context.
class ListFile final {
 public:
  ListFile(FileSystem& files, const std::string& folded) : name_(folded) {
    OpenResult opened = files.open_for_writing(folded);
    if (opened.error) {
      raise_run_error(failure_for_host_error(HostCall::kOpenForWriting, opened.error.cause),
                      kAdminSite,
                      FailureContext{.file = folded,
                                     .host = opened.error,
                                     .writing = true,
                                     .call = HostCall::kOpenForWriting});
    }
    file_ = std::move(opened.file);
  }

  void write(const char* data, std::size_t size) {
    while (size > 0) {
      IoResult put = file_->write_at(written_, data, size);
      // A write that takes nothing is a full medium just as ENOSPC is.
      if (put.error) fail(failure_for_host_error(HostCall::kWrite, put.error.cause), put.error);
      if (put.count == 0) fail(kDiskFull, {});
      written_ += put.count;
      data += put.count;
      size -= put.count;
    }
  }

  // Cuts what an old file written in place held beyond the new bytes,
  // and puts the new list in the old one's place.
  void close() {
    if (HostError cut = file_->truncate(written_))
      fail(failure_for_host_error(HostCall::kWrite, cut.cause), cut);
    if (HostError closed = file_->close())
      fail(failure_for_host_error(HostCall::kWrite, closed.cause), closed);
  }

 private:
  // The file is given up without being closed, so the old one is left as
  // it was.
  [[noreturn]] void fail(std::uint16_t number, HostError host) {
    file_.reset();
    raise_run_error(number, kAdminSite, FailureContext{name_, host, true});
  }

  std::string name_;
  std::unique_ptr<HostFile> file_;
  std::uint64_t written_ = 0;
};

}  // namespace

bool write_new_list(FileSystem& host, const std::string& file,
                    const std::function<void(const JokeBytes&)>& write_jokes,
                    Diagnostics& diagnostics) {
  // A list written in place could be left half old, half new.
  WholeFiles whole(host);
  UserPaths paths(whole);
  const std::string name = paths.name_for(file);
  try {
    ListFile list(paths, file_name_on_disk(name));
    std::string block;
    block.reserve(kBlock);
    const JokeBytes put = [&](std::string_view bytes) {
      if (block.size() + bytes.size() > kBlock && !block.empty()) {
        list.write(block.data(), block.size());
        block.clear();
      }
      if (bytes.size() >= kBlock) {
        list.write(bytes.data(), bytes.size());
      } else {
        block.append(bytes);
      }
    };
    write_jokes(put);
    block.append(kEndOfListMarker).append("\r\n");
    list.write(block.data(), block.size());
    list.close();
  } catch (const RunError& error) {
    diagnostics.fail(error, file);
    return false;
  }
  return true;
}

}  // namespace gagwire::admin
