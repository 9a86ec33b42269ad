#include "admin/list/line_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gagwire::admin {
namespace {

// Lines of many lengths, the longest the board reads among them, enough
// of them to fill several blocks and index pieces as each grows.
std::vector<std::string> assorted_lines() {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < 70000; ++i) {
    const std::size_t length = i % 1000 == 3 ? 32766 : i * 7919 % 90;
    std::string line =
        std::to_string(i) + ":" + std::string(length, static_cast<char>('a' + i % 26));
    lines.push_back(i % 5000 == 7 ? std::string() : line);
  }
  return lines;
}

void expect_lines(const LineStore& store, const std::vector<std::string>& lines, const char* what) {
  ASSERT_EQ(store.size(), lines.size()) << what;
  for (std::size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(store[i], lines[i]) << what << ", line " << i;
}

TEST(LineStoreTest, KeepsEveryLineWhereItWasStored) {
  const std::vector<std::string> lines = assorted_lines();
  LineStore store;
  std::vector<std::string_view> stored;
  for (const std::string& line : lines) stored.push_back(store.push_back(line));
  expect_lines(store, lines, "as stored");
  // The views given at the time stay valid and are the store's own.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(stored[i], lines[i]) << "line " << i;
    ASSERT_EQ(stored[i].data(), store[i].data()) << "line " << i;
  }

  const LineStore copy(store);
  expect_lines(copy, lines, "a copy");
  LineStore moved(std::move(store));
  expect_lines(moved, lines, "moved");
  EXPECT_TRUE(store.empty());  // a store moved from is left empty
  store.push_back("again");
  EXPECT_EQ(store.back(), "again");
}

TEST(LineStoreTest, RefusesALineLongerThanABlock) {
  LineStore store;
  EXPECT_THROW(store.push_back(std::string(std::size_t{1} << 20, 'x')), std::length_error);
  EXPECT_TRUE(store.empty());
}

}  // namespace
}  // namespace gagwire::admin
