// The check of a list read twice, where the first reading leaves what it
// cannot settle to a second: a list that changes in between is named so.

#include "admin/list/list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system_view.h"
#include "tests/support/memory_file_system.h"

namespace gagwire::admin {
namespace {

using testing::MemoryFileSystem;

// Puts `later` in place of the file's bytes once it has been opened
// `openings` times, as another program may write the list meanwhile.
class ChangingList final : public FileSystemView {
 public:
  ChangingList(MemoryFileSystem& files, int openings, std::string later)
      : FileSystemView(files), memory_(files), openings_(openings), later_(std::move(later)) {}

  OpenResult open_for_reading(const std::string& name) override {
    if (++opened_ > openings_) memory_.files[name].bytes = later_;
    return FileSystemView::open_for_reading(name);
  }

 private:
  MemoryFileSystem& memory_;
  int openings_;
  std::string later_;
  int opened_ = 0;
};

class Findings final : public FindingSink {
 public:
  void report(const Finding& finding) override { texts.push_back(finding.text); }
  std::vector<std::string> texts;
};

TEST(ListRulesTest, AListThatChangesBetweenTheReadingsIsNamed) {
  const std::string twice = "Q\r\nA\r\nQ\r\nA\r\nJuM BoTaRi\r\n";
  const struct {
    const char* name;
    std::string later;
    bool changed;
  } cases[] = {
      {"the same bytes", twice, false},
      {"a joke more", "Q\r\nA\r\nQ\r\nA\r\nX\r\nY\r\nJuM BoTaRi\r\n", true},
      {"a letter other", "Q\r\nA\r\nQ\r\nB\r\nJuM BoTaRi\r\n", true},
  };
  for (const auto& c : cases) {
    MemoryFileSystem memory;
    memory.files["LIST.DAT"].bytes = twice;
    ChangingList files(memory, 1, c.later);
    Findings findings;
    check_list(files, "LIST.DAT", "LIST.DAT", findings, 100);
    ASSERT_FALSE(findings.texts.empty()) << c.name;
    EXPECT_EQ(
        findings.texts.back() == "the file changed while it was being checked: check it again",
        c.changed)
        << c.name;
  }
}

}  // namespace
}  // namespace gagwire::admin
