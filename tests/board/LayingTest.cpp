// Laying level definitions onto a real board.

#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelTable.h"
#include "Classes/levels/LevelX10.h"
#include "engine/core/Random.h"
#include "tests/board/BoardTest.h"

using namespace testing;

namespace {

// Lays definitions from several sources and reads the resulting balls back, without firing a shot.
class Laying : public BoardTest {
protected:
    // Two rows of open cells.
    struct Open : RandomLevelInitializer {
        // Asks for two rows but places no cells, so what fills them depends on the colours that a
        // test adds.
        Open() { m_initRows = 2; }
    };

    // Takes anything that can be called with a ball, a wrapped member function as well as a
    // lambda.
    template <class Test>
    int Count(Test test) const {
        return std::ranges::count_if(screen->GetAllBubbles(), test);
    }
};

TEST_F(Laying, EveryLevelFillsItsRowsAndGetsItsDolls) {
    for (int number = 1; number <= LevelCase::kLevelCount; ++number) {
        SCOPED_TRACE(number);
        const auto definition = LevelCase::getInstance()->GetLevelByIndex(number);
        Lay(*definition);
        // Colour 0 marks a cell that is left empty. Three rows with five such cells must give 3 x
        // 11 - 5 = 28 bubbles.
        EXPECT_EQ(Count(std::not_fn(&Ball::IsEmpty)), definition->GetInitRows() * 11 - definition->GetColorCount(0));
        EXPECT_EQ(DollsLeft(), definition->GetDollsCount());
    }
}

TEST_F(Laying, SharesSpareDollsAndGivenCells) {
    TableLevel table({.pool = {1, 2}, .twoColor = 900, .slime = 900, .snow = 900, .grid = R"(
        3d  3I  #   *   .   -   -   -   -   -   -
    )"});
    Lay(table);
    // Colours are shuffled for each table. The table's 3 has index 2, and adding 1 to what it maps
    // to gives the number shown in the picture.
    const std::string given = std::to_string(table.Getpromation(2) + 1);
    EXPECT_THAT(Picture(), ElementsAre(MatchesRegex(given + "d " + given + "iin R D ./.sn")));
}

// Any change to the order or the number of the draws gives another board.
TEST_F(Laying, ASeedAlwaysGivesTheSameBoard) {
    // Pinned before the table is built, so that a draw made while building it would count too.
    engine::random::pinSeed(1);
    TableLevel table({.pool = {1, 5, 3}, .twoColor = 30, .slime = 20, .snow = 15, .grid = R"(
        -   .   .   .   .d  .   .   2   .   .   .
          .   .   .I  .   .   #   .   .   .   .w  .
    )"});
    table.SetCandyPercent(10);
    Lay(table);
    EXPECT_BOARD(". 2 6c 2nc 2d 2 5 4s 5s 2 2/5", "5/6s 5 5iin 2/5 2 R 6/2s 6n 6s 5w 6");
    // The next number depends on how many were drawn before it, so this also catches an extra draw
    // that leaves the board unchanged.
    EXPECT_EQ(engine::random::next(), 1414141069);
}

TEST_F(Laying, SurvivesOddPoolsAndLooseRopeEnds) {
    Open withoutColors;
    Lay(withoutColors);
    // With no colour to choose from, the board stays empty instead of failing.
    EXPECT_THAT(screen->GetVezazez(), IsEmpty());

    Open oneColorTwice;
    oneColorTwice.addColor(0);
    oneColorTwice.addColor(0);
    oneColorTwice.SetDoublePercent(100);
    oneColorTwice.setColorAt(kColorNone, 3, 1);
    oneColorTwice.addRope(0, 0, 1, 3);
    Lay(oneColorTwice);
    // Two rows of 11 less the emptied cell make 21. Two-colour bubbles are asked for throughout,
    // but with a single colour in the pool each counts once.
    EXPECT_THAT(screen->GetColorsCount(), ElementsAre(Pair(_, 21)));
    // One end of the rope lies at the emptied cell, so no rope is built.
    EXPECT_THAT(screen->ropeLayer->children(), IsEmpty());
}

TEST_F(Laying, GivesAvatarsTheirFigures) {
    LevelX10 example;
    Lay(example);
    EXPECT_EQ(Count([](const Ball* ball) { return ball->GetAvatarFrameName() == "teddy2"; }), 3);
    EXPECT_TRUE(At({3, 5})->GetAvatar()->isVisible());
}

}  // namespace
