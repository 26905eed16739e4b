// Ranking and insertion: which results earn a place and where they go.
#include <gtest/gtest.h>

#include "hiscore/hiscore.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"

namespace {

// Checks how a result's pegs and seconds rank against a stored table: fewer pegs first, then the
// shorter time, with a tie placed after the entry already there. Entry lists become the file's
// plain text through PlainTable; Qualifies judges a result against that text and InsertEntry edits
// it in place. Whole texts are compared, so order and number format count together. Nine hours is
// 32400 seconds, below the signed 16-bit limit of 32767, while ten (36000) and eleven (39600) lie
// above it, so times cut to 16 bits would rank wrongly.
constexpr std::int32_t kNineHours = 9 * 3600, kTenHours = 10 * 3600, kElevenHours = 11 * 3600;

// The list comes by value, so the caller's table stays as it was. The last entry goes after the
// insertion: With(full, 9, ...) makes eleven entries, then drops E10 and is back at ten.
std::vector<HiscoreEntry> With(std::vector<HiscoreEntry> entries, std::size_t at,
                               HiscoreEntry inserted, bool dropLast) {
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), inserted);
  if (dropLast) entries.pop_back();
  return entries;
}

struct RankingCase {
  const char* what;
  std::vector<HiscoreEntry> stored;
  std::uint8_t pegs;
  std::int32_t seconds;
  bool qualifies;
  std::vector<HiscoreEntry> after;  // the table after inserting "R", when it qualifies
};

const HiscoreEntry kFourTen{"S", 4, 10};

std::vector<RankingCase> RankingCases() {
  const auto full = FullTable();  // E1..E10: k pegs, 100 s
  const std::vector<HiscoreEntry> hours = {{"N", 5, kNineHours}, {"L", 5, kElevenHours}};
  std::vector<HiscoreEntry> fullOfHours = FullTable();
  fullOfHours.back() = {"E10", 10, kElevenHours};
  std::vector<HiscoreEntry> nine(full.begin(), full.end() - 1);
  return {
      {"empty table", {}, 36, 7, true, {{"R", 36, 7}}},
      {"fewer pegs beat any time", {kFourTen}, 3, 900, true, {{"R", 3, 900}, kFourTen}},
      {"equal pegs, shorter time first", {{"S", 4, 11}}, 4, 10, true, {{"R", 4, 10}, {"S", 4, 11}}},
      {"equal result goes after the stored one", {kFourTen}, 4, 10, true, {kFourTen, {"R", 4, 10}}},
      {"full table, equal to the tenth", full, 10, 100, false, {}},
      {"full table, worse than all", full, 11, 0, false, {}},
      {"full table, better than the tenth only", full, 10, 99, true,
       With(full, 9, {"R", 10, 99}, true)},
      {"full table, better than all", full, 0, 0, true, With(full, 0, {"R", 0, 0}, true)},
      {"nine entries, worse than all: appended tenth", nine, 36, 5000, true,
       With(nine, 9, {"R", 36, 5000}, false)},
      {"ten hours between nine and eleven", hours, 5, kTenHours, true,
       {hours[0], {"R", 5, kTenHours}, hours[1]}},
      {"ten hours beat an eleven-hour tenth", fullOfHours, 10, kTenHours, true,
       With(fullOfHours, 9, {"R", 10, kTenHours}, true)},
      {"ten hours lose to a nine-hour tenth", With(full, 9, {"N", 10, kNineHours}, true), 10,
       kTenHours, false, {}},
  };
}

TEST(Ranking, QualifiesAndInsertsInRankOrder) {
  for (const RankingCase& c : RankingCases()) {
    SCOPED_TRACE(c.what);
    std::string table = PlainTable(c.stored);
    EXPECT_EQ(Qualifies(c.pegs, c.seconds, table), c.qualifies);
    if (!c.qualifies) continue;
    InsertEntry(table, "R", c.pegs, c.seconds);
    EXPECT_EQ(table, PlainTable(c.after));
  }
}

TEST(Ranking, StoredEntriesAreWrittenBackFromTheValuesRead) {
  // Read as 5 pegs and 7 seconds: the sign, the trailing word and the leading zeros are gone once
  // the table is rewritten.
  std::string table = std::string(kPlainHeader) + "Old\r\n+5 left\r\n007\r\n";
  InsertEntry(table, "New", 6, 1);
  EXPECT_EQ(table, PlainTable({{"Old", 5, 7}, {"New", 6, 1}}));
}

TEST(Ranking, ABadStoredNumberEndsTheQualificationWithError106) {
  // One peg beats Ann's three whatever the time, yet the second table still fails on its seconds:
  // 99999999999 does not fit 32 bits.
  for (const char* damaged : {"Ann\r\nabc\r\n7\r\n", "Ann\r\n3\r\n99999999999\r\n"}) {
    std::string table = std::string(kPlainHeader) + damaged;
    EXPECT_EQ(ExitCodeOf([&] { Qualifies(1, 1, table); }), kInvalidNumericFormat) << damaged;
  }
}

// A file of more than ten entries is not written by the game; the table is its first ten.
TEST(Ranking, EntriesAfterTheTenthDoNotCount) {
  std::vector<HiscoreEntry> twelve = FullTable();
  twelve.push_back({"E11", 20, 100});
  twelve.push_back({"E12", 30, 100});
  std::string table = PlainTable(twelve);
  EXPECT_FALSE(Qualifies(15, 0, table)) << "better than the eleventh only earns no place";

  // Eleven pegs lose to all ten stored entries, so a longer scan would reach the damaged number.
  std::string damagedBeyond = PlainTable(FullTable()) + "E11\r\nabc\r\n1\r\n";
  EXPECT_FALSE(Qualifies(11, 0, damagedBeyond)) << "an eleventh entry is not even read";

  // Beats E4 (4 pegs, 100 s) but not E3, hence index 3 below; E10 drops out along with E11 and
  // E12.
  ASSERT_TRUE(Qualifies(4, 50, table));
  InsertEntry(table, "R", 4, 50);
  EXPECT_EQ(table, PlainTable(With(FullTable(), 3, {"R", 4, 50}, true)));
}

}  // namespace
