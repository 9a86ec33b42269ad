#include <gtest/gtest.h>

#include <set>
#include <span>

#include "app/run_sites.h"
#include "screen/run_screen_sites.h"

namespace gagwire {
namespace {

// A report's location must name one step only: the run's steps and the run
// screens' share the main module, so their offsets must differ across both.
TEST(MainSitesTest, NoTwoSitesShareALocation) {
  std::set<std::uint16_t> offsets;
  for (std::span<const Site> steps :
       {std::span<const Site>(site::kRunSteps), std::span<const Site>(site::kRunScreenSteps)}) {
    for (const Site& site : steps) {
      EXPECT_EQ(site.module, Module::kGagwire);
      EXPECT_TRUE(offsets.insert(site.offset).second) << std::hex << site.offset;
    }
  }
}

}  // namespace
}  // namespace gagwire
