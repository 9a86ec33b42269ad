#ifndef GAGWIRE_APP_RUN_SITES_H_
#define GAGWIRE_APP_RUN_SITES_H_

#include "textio/run_error.h"

namespace gagwire::site {

// The call sites of the run's own steps that can fail, each with the fixed
// offset its failure report names: the steps of the run sequence, the
// counter, the selection, the display file and the end of the run. The
// run screens' screen calls and the box routine keep theirs with them.
constexpr Site kRunLock{Module::kGagwire, 0x0036};
constexpr Site kReadCounterOpen{Module::kGagwire, 0x0148};
constexpr Site kReadCounterLine{Module::kGagwire, 0x0163};
constexpr Site kReadCounterClose{Module::kGagwire, 0x0171};
constexpr Site kReadCounterParse{Module::kGagwire, 0x0186};
constexpr Site kReadCounterStore{Module::kGagwire, 0x0194};
constexpr Site kWriteCounterOpen{Module::kGagwire, 0x01C2};
constexpr Site kWriteCounterLine{Module::kGagwire, 0x01E0};
constexpr Site kWriteCounterClose{Module::kGagwire, 0x01EE};
constexpr Site kSelectOpen{Module::kGagwire, 0x0231};
constexpr Site kSelectFirstLine{Module::kGagwire, 0x0259};
constexpr Site kSelectSecondLine{Module::kGagwire, 0x0284};
constexpr Site kSecondMarker{Module::kGagwire, 0x02A6};
constexpr Site kRestartClose{Module::kGagwire, 0x02C9};
constexpr Site kResetRun{Module::kGagwire, 0x02E4};
constexpr Site kNoBoardClose{Module::kGagwire, 0x0512};
constexpr Site kNoBoardEnd{Module::kGagwire, 0x053A};
constexpr Site kDisplayCloseAll{Module::kGagwire, 0x05F0};
constexpr Site kDisplayOpen{Module::kGagwire, 0x0603};
constexpr Site kDisplayLine{Module::kGagwire, 0x0617};
constexpr Site kDisplayJoinFirst{Module::kGagwire, 0x06E5};
constexpr Site kDisplayJoinSecond{Module::kGagwire, 0x0741};
constexpr Site kDisplayClose{Module::kGagwire, 0x07B2};
constexpr Site kNormalEnd{Module::kGagwire, 0x07C0};
constexpr Site kResetEnd{Module::kGagwire, 0x0865};
// The end sequence after a failure report begins at a step of its own.
constexpr Site kEndAfterFailure{Module::kGagwire, 0x0F12};

// Every site above, so that a test can see that no two steps share an
// offset.
inline constexpr Site kRunSteps[] = {
    kRunLock,          kReadCounterOpen,   kReadCounterLine,  kReadCounterClose,  kReadCounterParse,
    kReadCounterStore, kWriteCounterOpen,  kWriteCounterLine, kWriteCounterClose, kSelectOpen,
    kSelectFirstLine,  kSelectSecondLine,  kSecondMarker,     kRestartClose,      kResetRun,
    kNoBoardClose,     kNoBoardEnd,        kDisplayCloseAll,  kDisplayOpen,       kDisplayLine,
    kDisplayJoinFirst, kDisplayJoinSecond, kDisplayClose,     kNormalEnd,         kResetEnd,
    kEndAfterFailure,
};

}  // namespace gagwire::site

#endif  // GAGWIRE_APP_RUN_SITES_H_
