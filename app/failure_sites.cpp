/*
 * Joins the three step tables into one array at compile time and hands out a view of it that stays
 * valid for the whole run.
 */
#include "app/failure_sites.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/run_sites.h"
#include "screen/draw_box_sites.h"
#include "screen/run_screen_sites.h"

namespace gagwire {
namespace {

// Must sum exactly the tables joined() copies: too small a count overruns the array and fails to
// compile, too large leaves value-initialized sites at the end.
constexpr std::size_t kCount =
    std::size(site::kRunSteps) + std::size(site::kRunScreenSteps) + std::size(site::kBoxSteps);

constexpr std::array<Site, kCount> joined() {
  std::array<Site, kCount> sites{};
  auto out = std::copy(std::begin(site::kRunSteps), std::end(site::kRunSteps), sites.begin());
  out = std::copy(std::begin(site::kRunScreenSteps), std::end(site::kRunScreenSteps), out);
  std::copy(std::begin(site::kBoxSteps), std::end(site::kBoxSteps), out);
  return sites;
}

constexpr std::array<Site, kCount> kEverySite = joined();

}  // namespace

std::span<const Site> every_failure_site() { return kEverySite; }

}  // namespace gagwire
