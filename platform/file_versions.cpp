#include "platform/file_versions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace gagwire {
namespace {

constexpr char kHeading[] = "GagWire file versions";

bool keepable(const std::string& name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '\\' || c == ':';
  });
}

}  // namespace

void Fingerprint::add(const char* bytes, std::size_t n) {
  count_ += n;
  auto push = [&] {
    pending_ |= std::uint64_t{static_cast<unsigned char>(*bytes++)} << (8 * filled_);
    --n;
    if (++filled_ == 8) {
      mix(pending_);
      pending_ = 0;
      filled_ = 0;
    }
  };
  while (n > 0 && filled_ != 0) push();
  for (; n >= 8; bytes += 8, n -= 8) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, bytes, 8);
    } else {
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
    if (blank == std::string_view::npos) break;
    std::string name(line.substr(0, blank));
    std::vector<std::uint64_t> versions;
    for (line.remove_prefix(blank); !line.empty() && versions.size() < kPerFile;) {
      std::uint64_t version = 0;
      auto [end, error] = std::from_chars(line.data() + 1, line.data() + line.size(), version, 16);
      if (line.front() != ' ' || error != std::errc()) return FileVersions();
      versions.push_back(version);
      line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    }
    if (keepable(name) && !versions.empty()) parsed.versions_[name] = std::move(versions);
  }
  return parsed;
}

std::string FileVersions::text() const {
  std::string text = std::string(kHeading) + "\r\n";
  for (const auto& [name, versions] : versions_) {
    text += name;
    for (std::uint64_t version : versions) {
      char digits[17];
      auto end = std::to_chars(digits, digits + sizeof digits, version, 16).ptr;
      text += ' ';
      text.append(digits, end);
    }
    text += "\r\n";
  }
  return text;
}

FileVersions::Seen FileVersions::seen(const std::string& name, std::uint64_t version) const {
  auto it = versions_.find(name);
  if (it == versions_.end()) return Seen::kUnknown;
  const std::vector<std::uint64_t>& versions = it->second;
  if (versions.front() == version) return Seen::kNewest;
  return std::find(versions.begin(), versions.end(), version) != versions.end() ? Seen::kOlder
                                                                                : Seen::kUnknown;
}

void FileVersions::wrote(const std::string& name, std::uint64_t version) {
  if (!keepable(name)) return;
  auto it = versions_.find(name);
  if (it == versions_.end()) {
    if (versions_.size() >= kMostFiles) return;
    it = versions_.emplace(name, std::vector<std::uint64_t>()).first;
  }
  std::vector<std::uint64_t>& versions = it->second;
  // A version written again is the newest once more, not an older one.
  std::erase(versions, version);
  versions.insert(versions.begin(), version);
  if (versions.size() > kPerFile) versions.resize(kPerFile);
}

void FileVersions::forget(const std::string& name) { versions_.erase(name); }

}  // namespace gagwire
