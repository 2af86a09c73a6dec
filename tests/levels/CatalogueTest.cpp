// What must hold of the built-in levels' data, and how the catalogue hands them out.

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "Classes/levels/LevelCase.h"
#include "tests/support/EngineTest.h"

namespace {

using Catalogue = EngineTest;
using Level = RandomLevelInitializer;

// The code of every cell that the level gives.
std::map<Cell, int> givenCodes(const Level& level) {
    std::map<Cell, int> codes;
    for (const auto& [code, cells] : level.GetLayout().cells) {
        // A cell listed under two codes keeps the one that comes later in the layout, and counts
        // once.
        for (const Cell cell : cells) codes[cell] = code;
    }
    return codes;
}

// The code of the bubble that will stand in a cell. Any plain colour stands in for an open cell.
int codeAt(const Level& level, Cell cell) {
    // Rows run from 0 to GetInitRows() - 1 and columns from 0 to 10. Anything outside has no
    // bubble, so marks placed there are caught by the tests below.
    if (cell.row < 0 || cell.row >= level.GetInitRows() || cell.col < 0 || cell.col > 10) return kColorNone;
    const auto codes = givenCodes(level);
    return codes.contains(cell) ? codes.at(cell) : kColorRed;
}

TEST_F(Catalogue, HoldsLevelsOneTo406InOrder) {
    const LevelCase* catalogue = LevelCase::getInstance();
    // Numbers just outside 1 to 406 give null, not the nearest level.
    for (const int number : {-1, 0, 407}) EXPECT_EQ(catalogue->GetLevelByIndex(number), nullptr) << number;

    EXPECT_EQ(catalogue->GetLevelByIndex(1)->GetStar1Score(), 3000);
    EXPECT_EQ(catalogue->GetLevelByIndex(69)->GetMaxMoves(), 10);
    EXPECT_EQ(catalogue->GetLevelByIndex(329)->GetSnowPercent(), 30);
    EXPECT_EQ(catalogue->GetLevelByIndex(406)->GetColorCount(kColorBlackHole), 3);
}

// A malformed table logs an error, which fails this test too.
TEST_F(Catalogue, EveryLevelIsSound) {
    constexpr int kLevelWithoutDolls = 205;
    for (int number = 1; number <= LevelCase::kLevelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const auto level = LevelCase::getInstance()->GetLevelByIndex(number);
        EXPECT_GT(level->GetMaxMoves(), 0);
        EXPECT_GT(level->GetScorePerFall(), 0);
        EXPECT_GT(level->GetStar1Score(), 0);
        EXPECT_GT(level->GetStar2Score(), level->GetStar1Score());
        EXPECT_GT(level->GetStar3Score(), level->GetStar2Score());
        // Checked both ways: level 205 must have no dolls, and each other level must have some.
        EXPECT_EQ(level->GetDollsCount() == 0, number == kLevelWithoutDolls);

        const auto& pool = level->GetColorsArray();
        EXPECT_FALSE(pool.empty());
        // A set drops duplicates, so it is smaller than the pool if a colour comes twice.
        EXPECT_EQ(std::set(pool.begin(), pool.end()).size(), pool.size()) << "the pool repeats a colour";

        const Level::Layout& layout = level->GetLayout();
        // Dolls, ice, seeds and countdowns share one form, a value and a cell, and one rule: the
        // bubble under the mark must be of a plain colour. An open cell passes, since codeAt()
        // answers red for it.
        for (const auto& marks : {layout.dolls, layout.ice, layout.seeds, layout.countdowns}) {
            for (const auto& [value, cell] : marks) {
                EXPECT_TRUE(IsPlainColor(codeAt(*level, cell)))
                    << "mark in row " << cell.row << ", column " << cell.col;
            }
        }
        for (const auto& rope : layout.ropes) {
            for (const Cell end : {Cell{rope.row1, rope.column1}, Cell{rope.row2, rope.column2}}) {
                // Looser than the rule for marks: a rope may be tied to a bubble that is not a
                // plain colour, as long as there is one in that cell.
                EXPECT_NE(codeAt(*level, end), kColorNone) << "rope end in row " << end.row << ", column " << end.col;
            }
        }
    }
}

TEST_F(Catalogue, TotalsAreUnchanged) {
    // Entries start at 0 when first named, so each sum needs no setup.
    std::map<std::string, size_t> totals;
    for (int number = 1; number <= LevelCase::kLevelCount; ++number) {
        const auto level = LevelCase::getInstance()->GetLevelByIndex(number);
        totals["rows"] += level->GetInitRows();
        // Counts distinct cells, not entries in the table.
        totals["given cells"] += givenCodes(*level).size();
        totals["dolls"] += level->GetDollsCount();
        totals["iced cells"] += level->GetIceCount();
        totals["ropes"] += level->GetLayout().ropes.size();
        totals["water seeds"] += level->GetLayout().seeds.size();
        totals["countdowns"] += level->GetLayout().countdowns.size();
        totals["rocks"] += level->GetColorCount(kColorRock);
        totals["diamonds"] += level->GetColorCount(kColorDiamond);
        totals["black holes"] += level->GetColorCount(kColorBlackHole);
    }
    // Sums over all 406 levels. They show that data was lost or added, but not that it moved: a
    // doll taken from one level and given to another leaves them as they are. An intended change
    // to a level's data has to be made here too.
    const std::map<std::string, size_t> expected = {
        {"rows", 6544},       {"given cells", 37324}, {"dolls", 2754}, {"iced cells", 2547}, {"ropes", 93},
        {"water seeds", 246}, {"countdowns", 113},    {"rocks", 4934}, {"diamonds", 361},    {"black holes", 58}};
    // Compares the keys as well as the numbers, so a total added above needs an entry here.
    EXPECT_THAT(totals, testing::ContainerEq(expected));
}

}  // namespace
