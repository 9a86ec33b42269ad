#ifndef GAGWIRE_SCREEN_RUN_SCREEN_SITES_H_
#define GAGWIRE_SCREEN_RUN_SCREEN_SITES_H_

#include "textio/run_error.h"

namespace gagwire::site {

// The run screens' own screen calls that can fail. They are steps of the
// main module, as the run sequence's are, and share its offsets' space.
constexpr Site kBannerPosition{Module::kGagwire, 0x00D2};
constexpr Site kBannerColours{Module::kGagwire, 0x00E1};
constexpr Site kBannerColoursBack{Module::kGagwire, 0x00FA};
constexpr Site kNoBoardPark{Module::kGagwire, 0x0527};
constexpr Site kNormalPark{Module::kGagwire, 0x05D9};

// Every site above, for the test that no two steps of the main module
// share an offset.
inline constexpr Site kRunScreenSteps[] = {
    kBannerPosition, kBannerColours, kBannerColoursBack, kNoBoardPark, kNormalPark,
};

}  // namespace gagwire::site

#endif  // GAGWIRE_SCREEN_RUN_SCREEN_SITES_H_
