#ifndef GAGWIRE_SCREEN_DRAW_BOX_SITES_H_
#define GAGWIRE_SCREEN_DRAW_BOX_SITES_H_

#include "textio/run_error.h"

namespace gagwire::site {

// The box routine's steps that can fail, one site for each; a step's
// arithmetic and its screen call share the site. They are the only steps
// of their module.
constexpr Site kFrameColours{Module::kWinbox, 0x000E};
constexpr Site kAtTopLeft{Module::kWinbox, 0x0013};
constexpr Site kTopLine{Module::kWinbox, 0x0031};
constexpr Site kSides{Module::kWinbox, 0x0062};
constexpr Site kAtLeftSide{Module::kWinbox, 0x0078};
constexpr Site kAtRightSide{Module::kWinbox, 0x0097};
constexpr Site kAtBottomLeft{Module::kWinbox, 0x00B9};
constexpr Site kBottomLine{Module::kWinbox, 0x00D7};
constexpr Site kFillRows{Module::kWinbox, 0x0114};
constexpr Site kAtFillRow{Module::kWinbox, 0x012A};
constexpr Site kFillBlanks{Module::kWinbox, 0x0141};
constexpr Site kTitleHalf{Module::kWinbox, 0x016F};
constexpr Site kTitleColours{Module::kWinbox, 0x0190};
constexpr Site kAtTitle{Module::kWinbox, 0x01B6};
constexpr Site kShadowColours{Module::kWinbox, 0x01E1};
constexpr Site kShadowRows{Module::kWinbox, 0x01F0};
constexpr Site kAtShadowColumn{Module::kWinbox, 0x0209};
constexpr Site kAtShadowRow{Module::kWinbox, 0x023A};
constexpr Site kShadowRow{Module::kWinbox, 0x0251};
constexpr Site kPlainColours{Module::kWinbox, 0x0275};

// Every site above, for the proof that no two steps share a location.
inline constexpr Site kBoxSteps[] = {
    kFrameColours, kAtTopLeft,      kTopLine,      kSides,     kAtLeftSide,
    kAtRightSide,  kAtBottomLeft,   kBottomLine,   kFillRows,  kAtFillRow,
    kFillBlanks,   kTitleHalf,      kTitleColours, kAtTitle,   kShadowColours,
    kShadowRows,   kAtShadowColumn, kAtShadowRow,  kShadowRow, kPlainColours,
};

}  // namespace gagwire::site

#endif  // GAGWIRE_SCREEN_DRAW_BOX_SITES_H_
