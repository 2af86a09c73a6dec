/*
 * Checks where a traced shot turns and in which cell it ends. A test lays a board, asks for the
 * path without firing, and compares its points and its cell with the geometry of the screen. Two
 * tests also fire a ball, to compare the outcome with the trace or to see that tracing leaves a
 * flying ball alone. The last two sweep many angles and check only bounds: the length of the path
 * and, on the game's levels, the cell.
 */
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/levels/LevelCase.h"
#include "engine/core/Random.h"
#include "tests/board/BoardTest.h"

using namespace engine;
using namespace testing;

namespace {

using Tracer = BoardTest;

TEST_F(Tracer, FliesToTheTopRowOffTheWalls) {
    Lay({});
    const ShotPath straight = Trace(1);
    EXPECT_EQ(straight.cell, (Cell{0, 5}));
    ASSERT_THAT(straight.points, SizeIs(3));
    EXPECT_EQ(straight.points[1].y, CellCentre({0, 5}).y);
    EXPECT_EQ(straight.points[2], CellCentre({0, 5}));

    const SharedMembers& shared = *SharedMembers::getInstance();
    const ShotPath banked = Trace(60);
    ASSERT_THAT(banked.points, SizeIs(5));
    // The offset and the tolerance together let the turn lie from 0 to 6 points beyond a sixth of
    // a ball past the edge, never short of it.
    EXPECT_NEAR(banked.points[1].x, shared.GetEndX() + BallWidth() / 6 + 3, 3);
    EXPECT_NEAR(banked.points[2].x, shared.GetStartX() - BallWidth() / 6 - 3, 3);
    EXPECT_EQ(banked.cell, (Cell{0, 6}));
}

TEST_F(Tracer, SticksBesideTheFirstBubbleInReachAlikeOnBothSides) {
    Lay({"", "", "", "", "", ". . . . . 1"});
    const Point below{CellCentre({5, 5}).x, screen->GetCannonPosition().y};
    int stuck = 0;
    // Steps of a quarter are exact in binary, so this tries 31 angles, 0.25 to 7.75, without
    // drift.
    for (double angle = 0.25; angle < 8; angle += 0.25) {
        const Cell right = rules->Algorithm().Trace(screen, angle, below).cell;
        const Cell left = rules->Algorithm().Trace(screen, -angle, below).cell;
        ASSERT_EQ(right.row, left.row) << angle;
        // A shot that passes the bubble flies on to the top row, where there is no neighbour to
        // measure.
        if (right.row == 0) continue;
        ++stuck;
        EXPECT_NEAR(CellCentre(right).x + CellCentre(left).x, 2 * below.x, 0.01) << angle;
        EXPECT_NEAR(CellCentre(right).distanceTo(CellCentre({5, 5})), BallWidth(), 1) << angle;
    }
    // A ball sticks within 44 points of the bubble to either side, and enters its row 555 points up.
    EXPECT_EQ(stuck, 17);
}

TEST_F(Tracer, ComesBackFromTheCeilingOfAScrolledBoardAndPopsAlone) {
    Lay(Rows(12, "1"));
    const ShotPath path = Trace(3);
    EXPECT_TRUE(path.cameBack);
    EXPECT_NEAR(screen->GetVezazezNode()->localToWindow(path.points[1]).y, CellCentre({0, 0}).y + 3, 3);

    const Rows before = Picture();
    Fire(3);
    Settle();
    EXPECT_EQ(Picture(), before);
    EXPECT_THAT(Events("score"), ElementsAre("score 10"));
}

TEST_F(Tracer, DoesNotDisturbAShotInFlightOrTheRandomNumbers) {
    Lay({"1 1 2"});
    Fire(1, {1, 0});
    // The comma pins the seed before it draws. Pinning it again restarts the same sequence, so a
    // single number drawn by a trace would shift the next one.
    const long expected = (random::pinSeed(7), random::next());
    random::pinSeed(7);
    for (int angle = -180; angle <= 180; angle += 5) Trace(angle);
    EXPECT_EQ(random::next(), expected);
    Settle();
    EXPECT_BOARD(". . 2");
}

// The start, the contact and the cell, and at most a ceiling and six walls between them.
constexpr std::size_t kLongestPath = 10;

TEST_F(Tracer, GetsOutOfEveryCorner) {
    Lay({});
    screen->ScrollTo(20);
    // The board has scrolled, so the cannon's place in the window must be converted into the space
    // of the node.
    const Point cannon = screen->GetVezazezNode()->windowToLocal(screen->GetCannonPosition());
    for (int offset = 0; offset < 6; ++offset) {
        for (double angle = -65; angle <= 65; angle += 0.05) {
            const ShotPath path = rules->Algorithm().Trace(screen, angle, cannon + Point(offset, offset));
            ASSERT_LE(path.points.size(), kLongestPath) << angle << " from " << offset;
        }
    }
}

// Each case takes one eighth of the levels, so that they run side by side.
class EveryLevel : public BoardTest, public WithParamInterface<int> {};

TEST_P(EveryLevel, EndsEveryTraceInAColumnOfTheBoard) {
    for (int number = 1 + GetParam(); number <= LevelCase::kLevelCount; number += 8) {
        const auto definition = LevelCase::getInstance()->GetLevelByIndex(number);
        Lay(*definition);
        const Point cannon = screen->GetVezazezNode()->windowToLocal(screen->GetCannonPosition());
        // The cannon, and two places where the bomb may wait in its pot.
        for (const Point start : {cannon, cannon + Point(-1, 40), cannon + Point(4, 75)}) {
            // Levels start at staggered angles: level 7 at -64.65, level 10 at -65. Ten levels in
            // a row thus cover steps of 0.05 between them.
            for (double angle = -65 + number % 10 * 0.05; angle <= 65; angle += 0.5) {
                const ShotPath path = rules->Algorithm().Trace(screen, angle, start);
                ASSERT_LE(path.points.size(), kLongestPath) << "level " << number << " at " << angle;
                ASSERT_TRUE(path.cell.row >= 0 && path.cell.col >= 0 && path.cell.col <= 10);
            }
        }
    }
}

// The count must equal the step of the loop above: case 0 takes levels 1, 9, 17, case 7 takes 8,
// 16, 24.
INSTANTIATE_TEST_SUITE_P(Tracer, EveryLevel, Range(0, 8));

}  // namespace
