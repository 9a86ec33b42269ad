#include "platform/stale_handle_retry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <utility>

namespace gagwire {
namespace {

bool stale(const HostError& error) { return error.cause == ErrorCause::kStaleHandle; }

// A running fingerprint of the bytes read from a file, the same however the
// reads split them, so that a file opened again can be checked to hold, up
// to where its reader was, the bytes already handed out. Not a defence
// against anyone: the lock keeps writers away; this catches a first view
// that was older than the file the name now gives.
class Fingerprint {
 public:
  void add(const char* bytes, std::size_t n) {
    count_ += n;
    while (n > 0 && filled_ != 0) push(bytes++, n);
    for (; n >= 8; bytes += 8, n -= 8) {
      std::uint64_t word = 0;
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, 8);
      } else {
        for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[i]);
      }
      mix(word);
    }
    while (n > 0) push(bytes++, n);
  }
  bool operator==(const Fingerprint&) const = default;

 private:
  void push(const char* byte, std::size_t& n) {
    pending_ |= std::uint64_t{static_cast<unsigned char>(*byte)} << (8 * filled_);
    --n;
    if (++filled_ == 8) {
      mix(pending_);
      pending_ = 0;
      filled_ = 0;
    }
  }
  void mix(std::uint64_t word) {
    state_ = (state_ ^ word) * 0x9E3779B97F4A7C15u;
    state_ ^= state_ >> 29;
  }

  std::uint64_t state_ = 0;
  std::uint64_t pending_ = 0;
  unsigned filled_ = 0;
  std::uint64_t count_ = 0;
};

HostError& error_of(HostError& error) { return error; }
HostError& error_of(IoResult& result) { return result.error; }
HostError& error_of(OpenResult& result) { return result.error; }

// Runs `call` and, for as long as it meets a stale handle, pauses and tries
// again once `again` has made a new try possible (opened the file anew).
// `again` is handed the stale handle's error and gives its own failure, if
// any: another stale handle is tried past, anything else ends the tries.
// Returns the last outcome.
template <typename Call, typename Again>
auto with_tries(const StaleHandleRetry::Pause& pause, Call call, Again again) {
  auto outcome = call();
  for (std::chrono::milliseconds wait : kStalePauses) {
    HostError& error = error_of(outcome);
    if (!stale(error)) break;
    pause(wait);
    if (HostError failed = again(error)) {
      error = failed;
      continue;
    }
    outcome = call();
  }
  return outcome;
}

class RetryingReader final : public HostFile {
 public:
  RetryingReader(FileSystem& files, const StaleHandleRetry::Pause& pause, std::string name,
                 std::unique_ptr<HostFile> file)
      : files_(files),
        pause_(pause),
        name_(std::move(name)),
        file_(std::move(file)),
        identity_(file_->identity()) {}

  IoResult read(char* buffer, std::size_t size) override {
    if (!file_) return {0, ended_ ? HostError{} : lost_};
    IoResult got = with_tries(
        pause_, [&] { return read_to_end(buffer, size); },
        [&](const HostError& error) { return reopen(error); });
    if (got.error) return got;
    offset_ += got.count;
    if (!identity_) read_.add(buffer, got.count);
    return got;
  }

  // A file open for reading is never written.
  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    if (!file_) return {0, lost_};
    return file_->write_at(offset, data, size);
  }
  HostError truncate(std::uint64_t length) override {
    if (!file_) return lost_;
    return file_->truncate(length);
  }

  // A stale handle at the end is no loss once the file, opened again,
  // proves to hold what was read.
  HostError close() override {
    if (!file_) return {};  // released already: at its end, or its failure given
    HostError closed = with_tries(
        pause_, [&] { return file_->close(); },
        [&](const HostError& error) { return reopen(error); });
    file_ = nullptr;
    return closed;
  }

  // Asked for before the first read, as the file was opened.
  RunMark run_mark() override { return file_ ? file_->run_mark() : RunMark{}; }

 private:
  // A read that takes fewer bytes than asked has taken the last bytes of
  // the file, as it does for every regular file, and releases the handle
  // at once: a view older than the file on the server (a cached copy that
  // another machine has replaced meanwhile) may read without a fault, but
  // its release is refused as stale, and so before the bytes are handed
  // out. Reads after it give the end of the file.
  IoResult read_to_end(char* buffer, std::size_t size) {
    IoResult got = file_->read(buffer, size);
    if (got.error || got.count == size) return got;
    const HostError closed = file_->close();
    file_ = nullptr;
    if (closed) return {0, lost_ = closed};
    ended_ = true;
    return got;
  }

  // Opens the file again and reads up to where the reader was. A file that
  // is not the one read, or does not hold the same bytes there, cannot be
  // carried on with: what was read came from an older file. The stale
  // handle `error` then ends the tries, as a failure of the device, with
  // the host's text for it.
  HostError reopen(const HostError& error) {
    file_ = nullptr;
    OpenResult opened = files_.open_for_reading(name_);
    if (opened.error) return lost_ = opened.error;
    file_ = std::move(opened.file);
    const HostError changed{ErrorCause::kIoError, error.code};
    if (identity_ && file_->identity() != identity_) return changed;
    Fingerprint again;
    std::uint64_t done = 0;
    char block[4096];
    while (done < offset_) {
      std::size_t want =
          static_cast<std::size_t>(std::min<std::uint64_t>(sizeof block, offset_ - done));
      IoResult got = file_->read(block, want);
      if (got.error) return got.error;  // stale again, or the failure to give
      if (got.count == 0) return changed;
      done += got.count;
      if (!identity_) again.add(block, got.count);
    }
    if (again == read_) return {};
    return changed;
  }

  FileSystem& files_;
  const StaleHandleRetry::Pause& pause_;  // the file system's
  std::string name_;
  std::unique_ptr<HostFile> file_;  // none once opening it again failed
  HostError lost_;                  // why there is none
  bool ended_ = false;              // none, since all of it was read
  // The file read, where its host can tell it. The same file found again
  // holds what was read of it; only a file without one needs the
  // fingerprint, which costs about as much as reading the bytes.
  std::optional<FileIdentity> identity_;
  std::uint64_t offset_ = 0;  // the bytes handed out
  Fingerprint read_;          // of those bytes, for a file without identity
};

// A file being written, with what was written so far, so that it can be
// opened again and written anew up to the same place.
class RetryingWriter final : public HostFile {
 public:
  // How the file was opened, and so how it is opened again: a file that
  // must be replaced whole is never written in place on the second try
  // either.
  enum class Opening { kWriting, kReplacing };

  RetryingWriter(FileSystem& files, const StaleHandleRetry::Pause& pause, std::string name,
                 std::unique_ptr<HostFile> file, Opening opening)
      : files_(files),
        pause_(pause),
        name_(std::move(name)),
        file_(std::move(file)),
        opening_(opening) {}

  // A file open for writing is never read.
  IoResult read(char* buffer, std::size_t size) override {
    if (!file_) return {0, lost_};
    return file_->read(buffer, size);
  }

  IoResult write_at(std::uint64_t offset, const char* data, std::size_t size) override {
    if (!file_) return {0, lost_};
    IoResult put = with_tries(
        pause_, [&] { return file_->write_at(offset, data, size); },
        [&](const HostError& error) { return reopen(error); });
    if (!put.error) keep(offset, data, put.count);
    return put;
  }

  HostError truncate(std::uint64_t length) override {
    if (!file_) return lost_;
    HostError cut = with_tries(
        pause_, [&] { return file_->truncate(length); },
        [&](const HostError& error) { return reopen(error); });
    if (!cut) {
      keep(length, nullptr, 0);
      if (keeping_) kept_.resize(static_cast<std::size_t>(length));
      cut_ = true;
    }
    return cut;
  }

  HostError close() override {
    if (!file_) return lost_;
    HostError closed = with_tries(
        pause_, [&] { return file_->close(); },
        [&](const HostError& error) { return reopen(error); });
    file_ = nullptr;
    lost_ = closed;
    return closed;
  }

  void set_run_mark(std::uint64_t number) override {
    mark_ = number;
    if (file_) file_->set_run_mark(number);
  }

 private:
  // Keeps the `n` bytes at `data` as the file's bytes from `offset` on; a
  // gap before them holds zeros, as it does in the file.
  void keep(std::uint64_t offset, const char* data, std::size_t n) {
    if (!keeping_) return;
    try {
      if (offset + n > StaleHandleRetry::kMostKept) throw std::bad_alloc();
      const auto end = static_cast<std::size_t>(offset) + n;
      if (kept_.size() < end) kept_.resize(end, '\0');
      if (n > 0) std::memcpy(kept_.data() + offset, data, n);
    } catch (const std::bad_alloc&) {
      keeping_ = false;
      kept_ = std::string();
    }
  }

  // Gives the file up (a replacement leaves the old file as it was), opens
  // it again and writes what was written so far. Without the written bytes
  // at hand, the stale handle `error` is the failure.
  HostError reopen(const HostError& error) {
    if (!keeping_) return HostError{ErrorCause::kIoError, error.code};
    file_ = nullptr;
    OpenResult opened = opening_ == Opening::kReplacing ? files_.open_for_replacing(name_)
                                                        : files_.open_for_writing(name_);
    if (opened.error) return lost_ = opened.error;
    file_ = std::move(opened.file);
    if (mark_) file_->set_run_mark(*mark_);
    std::size_t done = 0;
    while (done < kept_.size()) {
      IoResult put = file_->write_at(done, kept_.data() + done, kept_.size() - done);
      if (put.error) return put.error;
      if (put.count == 0) return HostError{ErrorCause::kMediumFull, error.code};
      done += put.count;
    }
    if (cut_) return file_->truncate(kept_.size());
    return {};
  }

  FileSystem& files_;
  const StaleHandleRetry::Pause& pause_;  // the file system's
  std::string name_;
  std::unique_ptr<HostFile> file_;     // none once opening it again failed
  HostError lost_;                     // why there is none
  std::string kept_;                   // the bytes written, by their offset
  bool keeping_ = true;                // kept_ holds every byte written
  bool cut_ = false;                   // the file was cut to kept_'s length
  std::optional<std::uint64_t> mark_;  // the run mark given to the file
  Opening opening_;
};

// Opens with `open` for as long as the open meets a stale handle, and puts
// the file that `open` gives into a `File` of its own.
template <typename File, typename Open, typename... How>
OpenResult open_with_tries(FileSystem& files, const StaleHandleRetry::Pause& pause,
                           const std::string& name, Open open, How... how) {
  OpenResult opened = with_tries(pause, open, [](const HostError&) { return HostError{}; });
  if (!opened.file) return opened;
  try {
    opened.file = std::make_unique<File>(files, pause, name, std::move(opened.file), how...);
  } catch (const std::bad_alloc&) {
    return {nullptr, HostError{ErrorCause::kOutOfMemory, 0}};
  }
  return opened;
}

}  // namespace

StaleHandleRetry::StaleHandleRetry(FileSystem& files, Pause pause)
    : FileSystemView(files), pause_(std::move(pause)) {}

void StaleHandleRetry::sleep(std::chrono::milliseconds pause) {
  std::this_thread::sleep_for(pause);
}

OpenResult StaleHandleRetry::open_for_reading(const std::string& name) {
  return open_with_tries<RetryingReader>(files(), pause_, name,
                                         [&] { return files().open_for_reading(name); });
}

OpenResult StaleHandleRetry::open_for_writing(const std::string& name) {
  return open_with_tries<RetryingWriter>(
      files(), pause_, name, [&] { return files().open_for_writing(name); },
      RetryingWriter::Opening::kWriting);
}

OpenResult StaleHandleRetry::open_for_replacing(const std::string& name) {
  return open_with_tries<RetryingWriter>(
      files(), pause_, name, [&] { return files().open_for_replacing(name); },
      RetryingWriter::Opening::kReplacing);
}

}  // namespace gagwire
