#ifndef GAGWIRE_TESTS_SUPPORT_WINDOWS_SCRATCH_DIRECTORY_H_
#define GAGWIRE_TESTS_SUPPORT_WINDOWS_SCRATCH_DIRECTORY_H_

#include <string>

namespace gagwire::testing {

// A fresh directory under the system's temporary directory, made the
// current directory for its lifetime (the board's files are named relative
// to it), then left and removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::wstring& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes; "<missing>" when it cannot be opened.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The names in the directory, in no particular order.
  std::string listing() const;

 private:
  std::wstring path_;
  std::wstring previous_;
};

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_WINDOWS_SCRATCH_DIRECTORY_H_
