#include "textio/main_sites.h"

#include <gtest/gtest.h>

#include <set>

namespace gagwire {
namespace {

// A report's location must name one step only.
TEST(MainSitesTest, NoTwoSitesShareALocation) {
  std::set<std::uint16_t> offsets;
  for (const Site& site : site::kAll) {
    EXPECT_EQ(site.module, Module::kGagwire);
    EXPECT_TRUE(offsets.insert(site.offset).second) << std::hex << site.offset;
  }
}

}  // namespace
}  // namespace gagwire
