// What a failure report names for each step, pinned as the user sees it:
// every site's module and address as literals, kept apart from the
// constants the program takes them from, so that a site's offset changed by
// mistake fails here. And the proof, over every site the program declares,
// that no two steps share a location.

#include "app/failure_sites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/run_sites.h"
#include "screen/draw_box_sites.h"
#include "screen/run_screen_sites.h"
#include "textio/failure_report.h"

namespace gagwire {
namespace {

// The name serves only to label a failed check, so one run can tell every row that disagrees. The
// site is the program's own constant, while the text beside it is typed by hand. Deriving that
// text from the site would let a wrong offset agree with itself.
struct PinnedSite {
  const char* name;
  Site site;
  // The spacing counts, because the whole report is compared: GAGWIRE is followed by two spaces
  // and WINBOX by three, which brings "at" to the same column. The offset after the colon is four
  // upper-case hex digits with leading zeros, as in 0036.
  const char* where;  // what the report names after "in module "
};

// A site added to the program's list needs a row here as well, or the size check below fails. The
// order of the rows is free, since they are looked up by value and never by position.
constexpr PinnedSite kPinned[] = {
    {"kRunLock", site::kRunLock, "GAGWIRE  at address 1A2F:0036"},
    {"kReadCounterOpen", site::kReadCounterOpen, "GAGWIRE  at address 1A2F:0148"},
    {"kReadCounterLine", site::kReadCounterLine, "GAGWIRE  at address 1A2F:0163"},
    {"kReadCounterClose", site::kReadCounterClose, "GAGWIRE  at address 1A2F:0171"},
    {"kReadCounterParse", site::kReadCounterParse, "GAGWIRE  at address 1A2F:0186"},
    {"kReadCounterStore", site::kReadCounterStore, "GAGWIRE  at address 1A2F:0194"},
    {"kWriteCounterOpen", site::kWriteCounterOpen, "GAGWIRE  at address 1A2F:01C2"},
    {"kWriteCounterLine", site::kWriteCounterLine, "GAGWIRE  at address 1A2F:01E0"},
    {"kWriteCounterClose", site::kWriteCounterClose, "GAGWIRE  at address 1A2F:01EE"},
    {"kSelectOpen", site::kSelectOpen, "GAGWIRE  at address 1A2F:0231"},
    {"kSelectFirstLine", site::kSelectFirstLine, "GAGWIRE  at address 1A2F:0259"},
    {"kSelectSecondLine", site::kSelectSecondLine, "GAGWIRE  at address 1A2F:0284"},
    {"kSecondMarker", site::kSecondMarker, "GAGWIRE  at address 1A2F:02A6"},
    {"kRestartClose", site::kRestartClose, "GAGWIRE  at address 1A2F:02C9"},
    {"kResetRun", site::kResetRun, "GAGWIRE  at address 1A2F:02E4"},
    {"kNoBoardClose", site::kNoBoardClose, "GAGWIRE  at address 1A2F:0512"},
    {"kNoBoardEnd", site::kNoBoardEnd, "GAGWIRE  at address 1A2F:053A"},
    {"kDisplayCloseAll", site::kDisplayCloseAll, "GAGWIRE  at address 1A2F:05F0"},
    {"kDisplayOpen", site::kDisplayOpen, "GAGWIRE  at address 1A2F:0603"},
    {"kDisplayLine", site::kDisplayLine, "GAGWIRE  at address 1A2F:0617"},
    {"kDisplayJoinFirst", site::kDisplayJoinFirst, "GAGWIRE  at address 1A2F:06E5"},
    {"kDisplayJoinSecond", site::kDisplayJoinSecond, "GAGWIRE  at address 1A2F:0741"},
    {"kDisplayClose", site::kDisplayClose, "GAGWIRE  at address 1A2F:07B2"},
    {"kNormalEnd", site::kNormalEnd, "GAGWIRE  at address 1A2F:07C0"},
    {"kResetEnd", site::kResetEnd, "GAGWIRE  at address 1A2F:0865"},
    {"kEndAfterFailure", site::kEndAfterFailure, "GAGWIRE  at address 1A2F:0F12"},
    {"kBannerPosition", site::kBannerPosition, "GAGWIRE  at address 1A2F:00D2"},
    {"kBannerColours", site::kBannerColours, "GAGWIRE  at address 1A2F:00E1"},
    {"kBannerColoursBack", site::kBannerColoursBack, "GAGWIRE  at address 1A2F:00FA"},
    {"kNoBoardPark", site::kNoBoardPark, "GAGWIRE  at address 1A2F:0527"},
    {"kNormalPark", site::kNormalPark, "GAGWIRE  at address 1A2F:05D9"},
    {"kFrameColours", site::kFrameColours, "WINBOX   at address 1F94:000E"},
    {"kAtTopLeft", site::kAtTopLeft, "WINBOX   at address 1F94:0013"},
    {"kTopLine", site::kTopLine, "WINBOX   at address 1F94:0031"},
    {"kSides", site::kSides, "WINBOX   at address 1F94:0062"},
    {"kAtLeftSide", site::kAtLeftSide, "WINBOX   at address 1F94:0078"},
    {"kAtRightSide", site::kAtRightSide, "WINBOX   at address 1F94:0097"},
    {"kAtBottomLeft", site::kAtBottomLeft, "WINBOX   at address 1F94:00B9"},
    {"kBottomLine", site::kBottomLine, "WINBOX   at address 1F94:00D7"},
    {"kFillRows", site::kFillRows, "WINBOX   at address 1F94:0114"},
    {"kAtFillRow", site::kAtFillRow, "WINBOX   at address 1F94:012A"},
    {"kFillBlanks", site::kFillBlanks, "WINBOX   at address 1F94:0141"},
    {"kTitleHalf", site::kTitleHalf, "WINBOX   at address 1F94:016F"},
    {"kTitleColours", site::kTitleColours, "WINBOX   at address 1F94:0190"},
    {"kAtTitle", site::kAtTitle, "WINBOX   at address 1F94:01B6"},
    {"kShadowColours", site::kShadowColours, "WINBOX   at address 1F94:01E1"},
    {"kShadowRows", site::kShadowRows, "WINBOX   at address 1F94:01F0"},
    {"kAtShadowColumn", site::kAtShadowColumn, "WINBOX   at address 1F94:0209"},
    {"kAtShadowRow", site::kAtShadowRow, "WINBOX   at address 1F94:023A"},
    {"kShadowRow", site::kShadowRow, "WINBOX   at address 1F94:0251"},
    {"kPlainColours", site::kPlainColours, "WINBOX   at address 1F94:0275"},
};

TEST(FailureSitesTest, EachStepIsReportedAtItsOwnAddress) {
  for (const PinnedSite& pinned : kPinned) {
    // Overflow stands in for whatever error might be raised, as only the location is under test.
    // For kRunLock the full report is a line end, "Overflow in module GAGWIRE  at address
    // 1A2F:0036" and another line end.
    const std::string report = failure_report(RunError{kOverflow, pinned.site});
    EXPECT_EQ(report, std::string("\r\nOverflow in module ") + pinned.where + "\r\n")
        << pinned.name;
  }
}

// The program's one list of its sites holds each pinned site, and nothing
// else, and no two of its sites share a module and an offset.
TEST(FailureSitesTest, TheListHoldsEverySiteOnceAtALocationOfItsOwn) {
  const std::span<const Site> sites = every_failure_site();
  // Equal sizes are what rule out extra entries. The loop below shows only that each pinned site
  // is in the list; with distinct rows and no location repeated, a list of the same length has no
  // room for a site that is not pinned.
  EXPECT_EQ(sites.size(), std::size(kPinned));
  for (const PinnedSite& pinned : kPinned)
    EXPECT_NE(std::find(sites.begin(), sites.end(), pinned.site), sites.end()) << pinned.name;
  // The key is the pair, not the offset alone, because the same offset in GAGWIRE and in WINBOX
  // makes two different locations. An insert that finds its pair already there returns false in
  // second, which fails the check for the later of the two sites.
  std::set<std::pair<Module, std::uint16_t>> locations;
  for (const Site& site : sites)
    EXPECT_TRUE(locations.insert({site.module, site.offset}).second) << std::hex << site.offset;
}

// A site declared in the program's sources but left out of the list would
// escape the proof above.
TEST(FailureSitesTest, EverySiteTheSourcesDeclareIsInTheList) {
  // This matches one spelling only, with single spaces and a hex offset, such as "constexpr Site
  // kRunLock{Module::kGagwire, 0x0036}". The first group holds the module and the second the
  // digits after 0x. A listed site declared in another form is not matched, and the count at the
  // end then falls short.
  const std::regex declaration(
      R"(constexpr Site k\w+\{Module::(kGagwire|kWinbox), 0x([0-9A-Fa-f]+)\})");
  const std::span<const Site> sites = every_failure_site();
  int declared = 0;
  for (const char* folder : {"app", "screen", "textio"}) {
    // The walk goes into subfolders too, and it throws if one of the three folders does not exist,
    // so a wrong source path cannot pass as a tree without declarations.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(GAGWIRE_SOURCE_DIR) / folder)) {
      // The walk also yields the subfolders themselves. Nothing can be read from those, so their
      // text stays empty and gives no match. The streams are made anew for each entry, so a failed
      // read does not carry over to the next.
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // The text needs a named string that outlives the loop below, because the regex iterator and
      // its matches point into it instead of holding a copy.
      const std::string source = text.str();
      for (auto match = std::sregex_iterator(source.begin(), source.end(), declaration);
           match != std::sregex_iterator(); ++match) {
        ++declared;
        // The digits are read in base 16 without their prefix, so "0148" becomes 0x148, or 328. A
        // module added to the pattern needs its own case here, since anything but kWinbox is taken
        // as kGagwire.
        const Site site{(*match)[1] == "kWinbox" ? Module::kWinbox : Module::kGagwire,
                        static_cast<std::uint16_t>(std::stoul((*match)[2], nullptr, 16))};
        EXPECT_NE(std::find(sites.begin(), sites.end(), site), sites.end())
            << entry.path() << ": " << match->str();
      }
    }
  }
  // The lookup above cannot notice a second declaration at a location already listed, as it finds
  // the first one's entry; here it makes the count one too high. The equality also keeps the test
  // from passing when the pattern matches nothing.
  EXPECT_EQ(declared, static_cast<int>(sites.size()));
}

}  // namespace
}  // namespace gagwire
