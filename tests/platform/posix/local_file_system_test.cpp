// Which of the host's files tell their identity: those on the kinds of file
// system that this machine's disks and memory carry, as the kernel's own
// list of mounts names them, and no others; and that the identity tells
// one file from another, whatever their names.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace gagwire {
namespace {

// The kind of file system that holds `path`, as /proc/self/mountinfo names
// it: that of the longest mount point it lies under.
std::string mounted_kind(const std::string& path) {
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line, best_point, best_kind;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point, field;
    fields >> id >> parent >> device >> root >> point;
    while (fields >> field && field != "-") {
    }
    std::string kind;
    fields >> kind;
    const bool under = path == point || point == "/" || path.rfind(point + "/", 0) == 0;
    if (under && point.size() >= best_point.size()) {
      best_point = point;
      best_kind = kind;
    }
  }
  return best_kind;
}

TEST(LocalFileSystemTest, OnlyFilesOfThisMachinesDisksAndMemoryTellTheirIdentity) {
  const std::set<std::string> local = {"ext2",  "ext3", "ext4", "tmpfs", "ramfs", "xfs",
                                       "btrfs", "f2fs", "vfat", "msdos", "exfat"};
  testing::TempDir dir;
  dir.write("LIST.DAT", "a joke\r\n");
  std::vector<std::string> places = {std::filesystem::canonical(dir.file("LIST.DAT")),
                                     "/proc/self/status"};
  std::string in_memory = "/dev/shm/gagwire-local-XXXXXX";
  if (const int fd = mkstemp(in_memory.data()); fd >= 0) {
    close(fd);
    places.push_back(in_memory);
  }
  HostFileSystem host;
  for (const std::string& place : places) {
    const std::string kind = mounted_kind(place);
    OpenResult opened = host.open_for_reading(place);
    ASSERT_FALSE(opened.error) << place;
    EXPECT_EQ(opened.file->identity().has_value(), local.count(kind) == 1)
        << place << " on " << kind;
  }
  if (places.size() == 3) unlink(in_memory.c_str());
}

TEST(LocalFileSystemTest, TheIdentityIsTheFilesNotTheNames) {
  testing::TempDir dir;
  dir.write("LIST.DAT", "a joke\r\n");
  dir.write("OTHER.DAT", "a joke\r\n");
  HostFileSystem host;
  auto identity = [&](const std::string& name) {
    return host.open_for_reading(dir.file(name)).file->identity();
  };
  const std::optional<FileIdentity> list = identity("LIST.DAT");
  if (!list) GTEST_SKIP() << dir.path() << " is on a file system that tells no identity";
  EXPECT_EQ(identity("LIST.DAT"), list);
  EXPECT_NE(identity("OTHER.DAT"), list);
  ASSERT_EQ(link(dir.file("LIST.DAT").c_str(), dir.file("SAME.DAT").c_str()), 0);
  EXPECT_EQ(identity("SAME.DAT"), list);
  // A replacement takes the name, as another machine's run does.
  dir.write("NEW.DAT", "a joke\r\n");
  ASSERT_EQ(rename(dir.file("NEW.DAT").c_str(), dir.file("LIST.DAT").c_str()), 0);
  EXPECT_NE(identity("LIST.DAT"), list);
}

}  // namespace
}  // namespace gagwire
