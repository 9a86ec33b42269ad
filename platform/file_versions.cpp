/*
 * Tells whether a file's contents are the newest ones recorded under its name, a recently replaced
 * state, or unknown. Bytes go through add() in pieces of any size, and version() turns them into
 * the 64-bit number that wrote() records and seen() looks up. Each name keeps a short list of
 * versions, newest first. text() and parse() carry the table to CR LF lines and back, so their
 * formats must change together.
 */
#include "platform/file_versions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace gagwire {
namespace {

constexpr char kHeading[] = "GagWire file versions";

// A blank ends the name in a stored line and CR LF ends the line, so names holding either would
// not survive parse().
bool keepable(const std::string& name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '\\' || c == ':';
  });
}

}  // namespace

void Fingerprint::add(const char* bytes, std::size_t n) {
  count_ += n;
  auto push = [&] {
    // The first byte goes lowest: "AB" leaves pending_ at 0x4241 and filled_ at 2.
    pending_ |= std::uint64_t{static_cast<unsigned char>(*bytes++)} << (8 * filled_);
    --n;
    if (++filled_ == 8) {
      mix(pending_);
      pending_ = 0;
      filled_ = 0;
    }
  };
  while (n > 0 && filled_ != 0) push();
  // Whole words are taken only once filled_ is 0, so the result does not depend on how the input
  // was split between calls.
  for (; n >= 8; bytes += 8, n -= 8) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, bytes, 8);
    } else {
      // Builds the same word as a little-endian load, which keeps stored fingerprints comparable
      // between hosts.
      for (int i = 7; i >= 0; --i) word = word << 8 | static_cast<unsigned char>(bytes[i]);
    }
    mix(word);
  }
  while (n > 0) push();
}

void Fingerprint::mix(std::uint64_t word) {
  state_ = (state_ ^ word) * 0x9E3779B97F4A7C15u;
  state_ ^= state_ >> 29;
}

std::uint64_t Fingerprint::version() const {
  Fingerprint last = *this;
  // Works on a copy, so add() may go on afterwards. At most seven pending bytes fill bits 0 to 55,
  // leaving the top three free for filled_.
  last.mix(pending_ ^ std::uint64_t{filled_} << 61);
  last.mix(count_);
  return last.state_;
}

FileVersions FileVersions::parse(std::string_view text) {
  FileVersions parsed;
  std::size_t line_end = text.find("\r\n");
  if (text.substr(0, line_end) != kHeading) return parsed;
  while (line_end != std::string_view::npos && parsed.versions_.size() < kMostFiles) {
    text.remove_prefix(line_end + 2);
    line_end = text.find("\r\n");
    std::string_view line = text.substr(0, line_end);
    std::size_t blank = line.find(' ');
    // The empty rest after the last CR LF ends the loop here.
    if (blank == std::string_view::npos) break;
    std::string name(line.substr(0, blank));
    std::vector<Version> versions;
    // Each version is " fingerprint@time", the fingerprint in hexadecimal.
    for (line.remove_prefix(blank); !line.empty() && versions.size() < kPerFile;) {
      Version version{};
      const char* end = line.data() + line.size();
      auto print = std::from_chars(line.data() + 1, end, version.fingerprint, 16);
      // One malformed version discards the whole table, not just its line.
      if (line.front() != ' ' || print.ec != std::errc() || print.ptr == end || *print.ptr != '@')
        return FileVersions();
      auto time = std::from_chars(print.ptr + 1, end, version.written);
      if (time.ec != std::errc()) return FileVersions();
      versions.push_back(version);
      line.remove_prefix(static_cast<std::size_t>(time.ptr - line.data()));
    }
    if (keepable(name) && !versions.empty()) parsed.versions_[name] = std::move(versions);
  }
  return parsed;
}

std::string FileVersions::text() const {
  std::string text = std::string(kHeading) + "\r\n";
  for (const auto& [name, versions] : versions_) {
    text += name;
    for (const Version& version : versions) {
      // Sixteen hexadecimal digits, '@' and a signed 64-bit time of up to 20 characters need 37.
      char digits[40];
      char* end = std::to_chars(digits, digits + sizeof digits, version.fingerprint, 16).ptr;
      *end++ = '@';
      end = std::to_chars(end, digits + sizeof digits, version.written).ptr;
      text += ' ';
      text.append(digits, end);
    }
    text += "\r\n";
  }
  return text;
}

FileVersions::Seen FileVersions::seen(const std::string& name, std::uint64_t version,
                                      std::int64_t now) const {
  auto it = versions_.find(name);
  if (it == versions_.end()) return Seen::kUnknown;
  const std::vector<Version>& versions = it->second;
  // The front entry counts whatever its age; only older ones expire after kRecent.
  if (versions.front().fingerprint == version) return Seen::kNewest;
  for (const Version& older : versions)
    if (older.fingerprint == version && now - older.written <= kRecent) return Seen::kOlder;
  return Seen::kUnknown;
}

void FileVersions::wrote(const std::string& name, std::uint64_t version, std::int64_t now) {
  if (!keepable(name)) return;
  auto it = versions_.find(name);
  if (it == versions_.end()) {
    // A full table turns away new names but still updates those it has.
    if (versions_.size() >= kMostFiles) return;
    it = versions_.emplace(name, std::vector<Version>()).first;
  }
  std::vector<Version>& versions = it->second;
  // A version written again is the newest once more, not an older one;
  // versions too old for any cache to keep are no longer of use.
  std::erase_if(versions, [&](const Version& kept) {
    return kept.fingerprint == version || now - kept.written > kRecent;
  });
  versions.insert(versions.begin(), Version{version, now});
  if (versions.size() > kPerFile) versions.resize(kPerFile);
}

void FileVersions::forget(const std::string& name) { versions_.erase(name); }

}  // namespace gagwire
