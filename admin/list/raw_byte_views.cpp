#include "admin/list/raw_byte_views.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace gagwire::admin {
namespace {

constexpr char kCtrlZ = 0x1A;

template <typename View, typename... Arguments>
OpenResult wrapped(OpenResult opened, Arguments&&... arguments) {
  // A failed open is passed on as it is, with nothing to wrap.
  if (!opened.file) return opened;
  return {std::make_unique<View>(std::move(opened.file), std::forward<Arguments>(arguments)...),
          {}};
}

}  // namespace

class ByteCensus::CountedFile final : public HostFileView {
 public:
  CountedFile(std::unique_ptr<HostFile> file, ByteCounts& counts)
      : HostFileView(std::move(file)), counts_(counts) {}

  IoResult read(char* buffer, std::size_t size) override {
    IoResult result = HostFileView::read(buffer, size);
    // Later Ctrl-Z bytes do not matter once the first is found, and an empty read has no last byte
    // to remember.
    if (counts_.ctrl_z || result.count == 0) return result;
    // Searched a block at a time, which the library does with wide
    // instructions.
    const char* ctrl_z = static_cast<const char*>(std::memchr(buffer, kCtrlZ, result.count));
    if (ctrl_z) {
      counts_.ctrl_z = true;
      // A Ctrl-Z that opens a block has its predecessor in the block before: after a block ending
      // in CR, `previous_` supplies that CR.
      counts_.before_ctrl_z = ctrl_z == buffer ? previous_ : ctrl_z[-1];
    } else {
      previous_ = buffer[result.count - 1];
    }
    return result;
  }

 private:
  ByteCounts& counts_;
  char previous_ = '\n';
};

OpenResult ByteCensus::open_for_reading(const std::string& name) {
  // The counts start afresh with each open, and the file keeps a reference to them, so the census
  // must outlive it.
  counts_ = ByteCounts();
  return wrapped<CountedFile>(files().open_for_reading(name), counts_);
}

class NulStandIn::StandInFile final : public HostFileView {
 public:
  StandInFile(std::unique_ptr<HostFile> file, char stand_in)
      : HostFileView(std::move(file)), stand_in_(stand_in) {}

  IoResult read(char* buffer, std::size_t size) override {
    IoResult result = HostFileView::read(buffer, size);
    std::replace(buffer, buffer + result.count, '\0', stand_in_);
    return result;
  }

 private:
  char stand_in_;
};

OpenResult NulStandIn::open_for_reading(const std::string& name) {
  return wrapped<StandInFile>(files().open_for_reading(name), stand_in_);
}

}  // namespace gagwire::admin
