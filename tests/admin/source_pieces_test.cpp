// A source read in pieces on worker threads gives what it gives read whole
// on one thread: the same messages in the same order, the same summary and
// the same list bytes, wherever its pieces are cut; and the ordered work
// under it takes its items in order and stops at a failure as one thread
// would.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "admin/import/ordered_work.h"
#include "tests/support/import_in_pieces.h"

namespace gagwire {
namespace {

using admin::SourceFormat;
using testing::import_in_pieces;
using testing::ImportedInPieces;

constexpr std::size_t kWhole = std::size_t{1} << 30;

TEST(SourcePiecesTest, PiecesGiveWhatTheWholeSourceGives) {
  struct Case {
    const char* name;
    std::string source;
    SourceFormat format = SourceFormat::kAuto;
    bool replace = false;
  } cases[] = {
      {"UTF-8 paragraphs, LF ends, the characters of several bytes at the cuts",
       "Why did the caf\xC3\xA9 close?\nIt ran out of cr\xC3\xA8me\xE2\x80\xA6\n\n"
       "Who\xE2\x80\x99s there?\nThe \xC2\xBD-wit \xE2\x80\x94 again.\n\n"
       "Knock knock.\nWho's there?\nBoo.\n\n"
       "Why did the caf\xC3\xA9 close?\nIt ran out of cr\xC3\xA8me\xE2\x80\xA6\n\n"
       "Ma\xC3\xB1"
       "ana \xE3\x81\x82\nSecond\n\n\n\nOneword\n\nWhy not? Because.\n"},
      {"CR LF and CR ends, blank lines of blanks and tabs between paragraphs",
       "Q1\r\nA1\r\n\r\n \t \r\nQ2\r\nA2\r\n\r\nQ3\rA3\r\rQ4\rA4\r\r\nOneword\r\n\r\nQ5\r\nA5"},
      {"a fortune file, and the same jokes twice",
       "Why did it crash?\n\tBecause.\n%\nOne line only\n%\nWhy did it crash?\n\tBecause.\n%\n"
       "Brevity is the soul of wit.\n\t\t-- W. Shakespeare\n%\n%\nFits?\nYes.\n%"},
      {"--replace across pieces",
       "Ma\xC3\xB1"
       "ana \xE3\x81\x82\nSecond\n\nQ \xE3\x81\x84?\nA\n\nQ\nA\n",
       SourceFormat::kAuto, true},
      {"a code page", "Caf\x82\r\n\x8Atre\r\n\r\nDon't\r\nCaf\x82 \x8A\r\n\r\nQ\r\nA\r\n"},
      {"paragraphs asked for, lines of % among them", "%\nPercent\n\nQ\nA\n\n%\n\nQ2\nA2\n",
       SourceFormat::kParagraphs},
  };
  for (const Case& c : cases) {
    const ImportedInPieces whole = import_in_pieces(c.source, c.format, c.replace, kWhole, 0);
    EXPECT_EQ(whole.parts, 1u) << c.name;
    EXPECT_NE(whole.list, "") << c.name;
    bool cut = false;
    for (std::size_t piece : {1, 2, 3, 5, 8, 13, 40}) {
      for (unsigned workers : {0u, 3u}) {
        const ImportedInPieces pieces =
            import_in_pieces(c.source, c.format, c.replace, piece, workers);
        cut = cut || pieces.parts > 1;
        const std::string where = std::string(c.name) + ", pieces of " + std::to_string(piece) +
                                  " bytes, " + std::to_string(workers) + " workers";
        EXPECT_EQ(pieces.told, whole.told) << where;
        EXPECT_EQ(pieces.summary, whole.summary) << where;
        EXPECT_EQ(pieces.list, whole.list) << where;
      }
    }
    EXPECT_TRUE(cut) << c.name << " was never cut";
  }
}

// What reading drops or resolves is counted over the whole source before
// its first entry is told, and a joke list pairs its lines from its start:
// such sources are read whole, however small the pieces asked for.
TEST(SourcePiecesTest, SourcesThatMustBeReadWholeAre) {
  const std::string sources[] = {
      "Ring \x07it.\nNow\n\nQ\nA\n",
      "Bold\b\b\b\b    ly\nA\n\nQ\nA\n",
      "Q\xC2\x85\nA\n\nQ2\nA2\n",
      "Q1\nA1\n\nQ2\nA2\nJuM BoTaRi\n",
      std::string("\xFF\xFEQ\0\n\0A\0\n\0\n\0Q\0\n\0B\0\n\0", 20),
  };
  for (const std::string& source : sources) {
    const ImportedInPieces pieces = import_in_pieces(source, SourceFormat::kAuto, false, 1, 3);
    EXPECT_EQ(pieces.parts, 1u) << source;
    EXPECT_EQ(pieces.told, import_in_pieces(source, SourceFormat::kAuto, false, kWhole, 0).told);
  }
}

// A long source read whole has its entries fitted in runs on threads of
// their own, and gives what one thread gives.
TEST(SourcePiecesTest, ALongSourceReadWholeIsFittedInRuns) {
  std::string source = "Ring \x07it.\nNow\n\n";
  std::string list = "Ring it.\r\nNow\r\n";
  for (int i = 0; i < 5000; ++i) {
    source += i % 700 == 0 ? "Oneword\n\n" : "Q " + std::to_string(i % 2500) + "\nA\n\n";
    // The first of each joke is taken: of the second 2500 only those
    // whose first was a single word.
    if (i % 700 != 0 && (i < 2500 || (i - 2500) % 700 == 0))
      list += "Q " + std::to_string(i % 2500) + "\r\nA\r\n";
  }
  const ImportedInPieces one = import_in_pieces(source, SourceFormat::kAuto, false, 1, 0);
  const ImportedInPieces several = import_in_pieces(source, SourceFormat::kAuto, false, 1, 3);
  EXPECT_EQ(several.parts, 1u);
  EXPECT_EQ(several.told, one.told);
  EXPECT_EQ(several.summary, one.summary);
  EXPECT_EQ(several.list, one.list);
  EXPECT_EQ(one.list, list);
  EXPECT_NE(one.summary.find(
                "2501 taken, 2500 skipped (8 a single word, 2492 the same as a joke before it)"),
            std::string::npos)
      << one.summary;
}

TEST(OrderedWorkTest, ItemsAreTakenInOrderAndAFailureStopsThemAsOneThreadWould) {
  for (unsigned workers : {0u, 1u, 4u}) {
    std::vector<std::size_t> taken;
    admin::work_in_order(
        100, 3, [](std::size_t) {}, [&](std::size_t k) { taken.push_back(k); }, workers);
    ASSERT_EQ(taken.size(), 100u) << workers;
    for (std::size_t k = 0; k < taken.size(); ++k) EXPECT_EQ(taken[k], k) << workers;

    taken.clear();
    std::atomic<std::size_t> worked_past{0};
    EXPECT_THROW(admin::work_in_order(
                     100, 3,
                     [&](std::size_t k) {
                       if (k == 40) throw std::runtime_error("item 40");
                       if (k > 40) ++worked_past;
                     },
                     [&](std::size_t k) { taken.push_back(k); }, workers),
                 std::runtime_error);
    EXPECT_EQ(taken.size(), 40u) << workers;
    // Only the items in flight beyond the failure were worked.
    EXPECT_LE(worked_past.load(), 3u) << workers;

    taken.clear();
    EXPECT_THROW(admin::work_in_order(
                     100, 3, [](std::size_t) {},
                     [&](std::size_t k) {
                       if (k == 7) throw std::runtime_error("take 7");
                       taken.push_back(k);
                     },
                     workers),
                 std::runtime_error);
    EXPECT_EQ(taken.size(), 7u) << workers;
  }
}

}  // namespace
}  // namespace gagwire
