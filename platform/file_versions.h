#ifndef GAGWIRE_PLATFORM_FILE_VERSIONS_H_
#define GAGWIRE_PLATFORM_FILE_VERSIONS_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gagwire {

// A running fingerprint of a file's bytes, the same however reads or writes
// split them. Not a defence against anyone: it tells one version of a file
// from another.
class Fingerprint {
 public:
  void add(const char* bytes, std::size_t n);
  std::uint64_t count() const { return count_; }
  // The fingerprint of all the bytes added, their number included.
  std::uint64_t version() const;
  bool operator==(const Fingerprint&) const = default;

 private:
  void mix(std::uint64_t word);

  std::uint64_t state_ = 0;
  std::uint64_t pending_ = 0;  // the bytes of a word not yet whole
  unsigned filled_ = 0;        // how many
  std::uint64_t count_ = 0;
};

// The versions of the board's files that the runs wrote lately, newest
// first, each with the time it was written, kept in the lock file, where
// every machine reads them under the lock. A machine that reads a file and
// finds a version written within the last kRecent seconds but older than
// the newest sees a view of the directory that lags behind; any other
// version was written by someone else (a sysop's editor) or so long ago
// that no cache keeps it, and is taken as it is.
class FileVersions {
 public:
  // Caches of distributed file systems keep a name for a second or a few;
  // a minute leaves room for clocks that differ between machines.
  static constexpr std::int64_t kRecent = 60;
  static constexpr std::size_t kPerFile = 64;
  static constexpr std::size_t kMostFiles = 16;

  enum class Seen { kUnknown, kNewest, kOlder };

  // The versions in `text` as text() writes them; anything else, an empty
  // lock file among them, holds none.
  static FileVersions parse(std::string_view text);
  std::string text() const;

  // Times are seconds since the epoch.
  Seen seen(const std::string& name, std::uint64_t version, std::int64_t now) const;
  // `version` is the file's newest, written at `now`. Names with blanks,
  // control bytes or a path in them are not kept: the board's own files
  // have none.
  void wrote(const std::string& name, std::uint64_t version, std::int64_t now);
  // The newest version of `name` is not known.
  void forget(const std::string& name);

 private:
  struct Version {
    std::uint64_t fingerprint;
    std::int64_t written;
  };
  std::map<std::string, std::vector<Version>> versions_;
};

}  // namespace gagwire

#endif  // GAGWIRE_PLATFORM_FILE_VERSIONS_H_
