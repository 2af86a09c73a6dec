// The definition record, and the notation that fills it.

#include <gmock/gmock.h>

#include "Classes/levels/LevelTable.h"
#include "engine/core/Random.h"
#include "tests/support/EngineTest.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Definition = EngineTest;

TEST_F(Definition, ShufflesThePlainColoursWithSixDraws) {
    // With this seed the draws, modulo 6 down to 1, are 4 3 1 1 1 0 and then 2 1 1 2 0 0.
    engine::random::pinSeed(1);
    // Both levels draw from the one pinned sequence, so the order of construction decides which of
    // them gets the first six draws.
    const RandomLevelInitializer first;
    const RandomLevelInitializer second;

    const auto shuffleOf = [](const RandomLevelInitializer& level) {
        // Reads two places beyond each end of the shuffled range 0 to 5, which shows that -2, -1,
        // 6 and 7 come back unchanged.
        std::vector<int> shuffle;
        for (int index = -2; index <= 7; ++index) shuffle.push_back(level.Getpromation(index));
        return shuffle;
    };
    // Each draw is a place among the colours still left, in ascending order. The first level takes
    // place 4 of 0 1 2 3 4 5, then place 3 of 0 1 2 3 5, which is 3, then place 1 of 0 1 2 5,
    // which is 1.
    EXPECT_THAT(shuffleOf(first), ElementsAre(-2, -1, 4, 3, 1, 2, 5, 0, 6, 7));
    EXPECT_THAT(shuffleOf(second), ElementsAre(-2, -1, 2, 1, 3, 5, 0, 4, 6, 7));
}

TEST_F(Definition, OffersBoostsBeforeALevelFromLevels11And17) {
    // 10 and 16 are the last levels before each change, so a boundary that moves by one fails
    // here.
    EXPECT_THAT(LevelInitializer::GetActivePreBoosts(10), IsEmpty());
    EXPECT_THAT(LevelInitializer::GetActivePreBoosts(11), ElementsAre(BoostTypes::MagicBubbles));
    EXPECT_THAT(LevelInitializer::GetActivePreBoosts(16), ElementsAre(BoostTypes::MagicBubbles));
    EXPECT_THAT(LevelInitializer::GetActivePreBoosts(17),
                ElementsAre(BoostTypes::MagicBubbles, BoostTypes::RainbowBubbles));
}

TEST_F(Definition, ReadsEveryValueSymbolAndMarkOfATable) {
    // clang-format off
    const TableLevel level({.shots = 30, .stars = {300, 400, 650}, .fall = 3, .pool = {6, 1},
                            .twoColor = 50, .slime = 20, .snow = 10, .ropes = {{{1, 5}, {0, 2}}}, .grid = R"(
        -   .   6   #   *   @   .   .   .   .   .d
          .w  6i  .I  .t9 .   1d  .   .   .   .   .
        .   .   .   .   .   .   .   .   .   .   .
    )"});
    // clang-format on
    EXPECT_EQ(level.GetInitRows(), 3);
    EXPECT_EQ(level.GetLevelMachanism(), LevelMachnism::Shots);
    EXPECT_EQ(level.GetLevelGoal(), LevelGoal::FreeDolls);
    EXPECT_EQ(level.GetMaxMoves(), 30);
    // Star scores and points per fall are written in tens: 300 is read as 3000, and a fall of 3 as
    // 30.
    EXPECT_THAT((std::array{level.GetStar1Score(), level.GetStar2Score(), level.GetStar3Score()}),
                ElementsAre(3000, 4000, 6500));
    EXPECT_THAT((std::array{level.GetScorePerPop(), level.GetScorePerFall()}), ElementsAre(10, 30));
    EXPECT_THAT((std::array{level.GetDoublePercent(), level.GetSlimePercent(), level.GetSnowPercent()}),
                ElementsAre(50, 20, 10));

    // Digits in a table count from 1 and pass through the level's own shuffle, so 6 becomes
    // Getpromation(5) + 1. Asking the level for it keeps the expectations independent of the
    // draws.
    const int six = level.Getpromation(5) + 1;
    const int one = level.Getpromation(0) + 1;
    EXPECT_THAT(level.GetColorsArray(), ElementsAre(six - 1, one - 1));

    const auto& layout = level.GetLayout();
    // A dot leaves no entry here, even with a mark on it, while a dash is kept under kColorNone.
    const std::map<int, std::vector<Cell>> cells = {{kColorNone, {{0, 0}}},    {six, {{0, 2}, {1, 1}}},
                                                    {one, {{1, 5}}},           {kColorRock, {{0, 3}}},
                                                    {kColorDiamond, {{0, 4}}}, {kColorBlackHole, {{0, 5}}}};
    EXPECT_EQ(layout.cells, cells);
    EXPECT_THAT(layout.dolls, ElementsAre(FieldsAre(2, Cell{0, 10}), FieldsAre(2, Cell{1, 5})));
    EXPECT_THAT(layout.ice, ElementsAre(FieldsAre(1, Cell{1, 1}), FieldsAre(2, Cell{1, 2})));
    EXPECT_THAT(layout.seeds, ElementsAre(FieldsAre(1, Cell{1, 0})));
    EXPECT_THAT(layout.countdowns, ElementsAre(FieldsAre(9, Cell{1, 3})));
    // The rope from {1, 5} to {0, 2} comes out with both rows first, then both columns.
    EXPECT_THAT(layout.ropes, ElementsAre(FieldsAre(1, 0, 5, 2)));
}

TEST_F(Definition, NamesTheLevelAndTheRowOfAMalformedTable) {
    const std::pair<std::string, std::string> faults[] = {
        {" . . . . . . . . . .", "10 cells"},    {" . . . . . . . . . . . .", "12 cells"},
        {". . . . . . . . . . .", "indented"},   {" . . 7 . . . . . . . .", "\"7\" in column 2"},
        {" . . . . . . . . . . 1x", "\"1x\""},   {" .di . . . . . . . . . .", "\".di\""},
        {" .t0 . . . . . . . . . .", "\".t0\""}, {" .t . . . . . . . . . .", "\".t\""},
    };
    for (const auto& [row, complaint] : faults) {
        // The first row is correct, so the fault lies in row 1, counted from 0 as the columns are.
        const std::string grid = ". . . . . . . . . . .\n" + row;
        const TableLevel level({.number = 77, .pool = {1}, .grid = grid});
        // Exactly one error is accepted for each table, so those of the pass before must be gone
        // by now.
        EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr("Level 77, row 1:"), HasSubstr(complaint))));
    }

    const TableLevel level({.number = 78, .pool = {1, 0}});
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Level 78: 0 in the pool")));
}

}  // namespace
