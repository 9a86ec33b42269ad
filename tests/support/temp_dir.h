#ifndef GAGWIRE_TESTS_SUPPORT_TEMP_DIR_H_
#define GAGWIRE_TESTS_SUPPORT_TEMP_DIR_H_

#include <string>

namespace gagwire::testing {

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes; "<missing>" when there is no such file.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

// Reads a whole file; "<missing>" when it cannot be opened.
std::string read_file(const std::string& path);

}  // namespace gagwire::testing

#endif  // GAGWIRE_TESTS_SUPPORT_TEMP_DIR_H_
