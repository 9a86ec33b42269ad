/*
 * Gives a test an empty directory of its own and makes it the process's current directory, so that
 * programs started from there find and leave their files in it. The destructor goes back to the
 * previous directory before deleting this one. The current directory belongs to the whole process,
 * so nested objects must end in reverse order.
 */
#include "tests/support/windows/scratch_directory.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/windows/win32.h"

namespace gagwire::testing {

ScratchDirectory::ScratchDirectory() {
  wchar_t current[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  previous_ = current;
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  // Tick count and process id give a starting number that seldom repeats. A taken name moves on to
  // the next, say from 5000 to 5001; other errors throw instead of looping for ever.
  for (unsigned attempt = GetTickCount() ^ GetCurrentProcessId();; ++attempt) {
    path_ = std::wstring(temporary) + L"gagwire-test-" + std::to_wstring(attempt);
    if (CreateDirectoryW(path_.c_str(), nullptr)) break;
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("no scratch directory");
  }
  SetCurrentDirectoryW(path_.c_str());
}

ScratchDirectory::~ScratchDirectory() {
  // Windows does not remove a directory that is still a process's current one.
  SetCurrentDirectoryW(previous_.c_str());
  std::error_code ignored;
  // Tests leave read-only files behind; they go too.
  for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
    SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(std::filesystem::path(path_) / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDirectory::read(const std::string& name) const {
  std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchDirectory::exists(const std::string& name) const {
  return std::filesystem::exists(std::filesystem::path(path_) / name);
}

std::string ScratchDirectory::listing() const {
  std::string names;
  // Names come in the file system's order, each followed by a blank, the last one too.
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names += entry.path().filename().string() + " ";
  return names;
}

}  // namespace gagwire::testing
