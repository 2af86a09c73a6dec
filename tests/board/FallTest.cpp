// Falling bubbles, dolls and ropes.

#include <box2d/box2d.h>

#include <set>

#include "Classes/board/attachments/BallRope.h"
#include "Classes/levels/LevelCase.h"
#include "tests/board/BoardTest.h"

using namespace engine;
using namespace testing;

namespace {

// Adds one measure to the shared board fixture. The tests lay a board from text, play shots, and
// then read the physics world, the pool of falling balls and the rope layer at chosen times.
class Fall : public BoardTest {
protected:
    // The widest gap at any joint, in ball widths.
    double WidestGap() const {
        // A world without joints gives 0. If the simulation blows up and all gaps are NaN, the
        // negated comparison still takes them, so the result is NaN and a "less than" check fails,
        // where a plain > would leave 0 and let it pass.
        double widest = 0;
        for (b2Joint* joint = screen->world->GetJointList(); joint; joint = joint->GetNext()) {
            // The two anchors of a joint coincide when it holds perfectly, so their distance is
            // the error. It is in metres, and dividing by the ball width in metres makes 0.1 mean
            // a tenth of a ball.
            const double gap = (joint->GetAnchorA() - joint->GetAnchorB()).Length() / ToMetres(BallWidth());
            if (!(gap <= widest)) widest = gap;
        }
        return widest;
    }
};

// The popped 1s give 3 x 10 points. Eight bubbles lose their hold: one in row 1, three in row 2
// and four in row 3, at 100 each. Their labels come in groups of seven, so 8 reads as 700 and 100.
// The 3 stays, held by the rock above it.
TEST_F(Fall, LooseBubblesScoreInSevensAndLeaveTheScreen) {
    Lay({"1 1 . . . . . . R", "2 . . . . . . . 3", "2 R D", "4 4 4 4"});
    Fire(1, {0, 2});
    ASSERT_TRUE(waitUntil([&] { return !Events("combo").empty(); }));
    EXPECT_BOARD(". . . . . . . . R", ". . . . . . . . 3");
    EXPECT_EQ(rules->GetScore(), 30 + 800);
    EXPECT_THAT(Events("combo"), ElementsAre("combo 8"));
    EXPECT_THAT(Labels(), ElementsAre("10", "10", "10", "700", "100"));

    // Falling balls stay lent for about ten seconds, so this stops just before they go back and
    // the next wait steps just past it.
    wait(9.9f);
    int offScreen = 0;
    for (b2Body* body = screen->world->GetBodyList(); body; body = body->GetNext()) {
        // Positions are in metres here. The comparison counts as 0 or 1, and the static bodies of
        // the board are left out.
        offScreen += body->GetType() == b2_dynamicBody && body->GetPosition().y < -10;
    }
    EXPECT_EQ(offScreen, 8);
    EXPECT_EQ(screen->pool->GetLentCount(), 8);
    wait(0.2f);
    EXPECT_EQ(screen->pool->GetLentCount(), 0);
}

// The shot pops the first doll's bubble and cuts off the second's, so both dolls are freed in
// different ways while the one on the 5 stays.
TEST_F(Fall, DollsAreFreedByAPopOrAFallAndGiftsFloatDown) {
    Lay({"1d 1 . . . . 5d", "2d", "G At3"});
    // Counted before the shot, so that a node left behind by a flying doll or a falling shell
    // shows up later as a difference.
    const std::size_t nodes = screen->children().size();
    Play(1, {0, 2});
    EXPECT_EQ(DollsLeft(), 1);
    EXPECT_THAT(Events("gift"), SizeIs(1));
    EXPECT_THAT(takeSounds(), Contains("sounds_ogg/wee.ogg").Times(3));
    wait(11);
    EXPECT_EQ(screen->children().size(), nodes) << "the dolls have flown and their shells have fallen";
    // Three bubbles fell. One is back after eleven seconds, while the other two stay lent for
    // longer and are back after sixty-one.
    EXPECT_EQ(screen->pool->GetLentCount(), 2);
    wait(50);
    EXPECT_EQ(screen->pool->GetLentCount(), 0);
}

TEST_F(Fall, WithoutATopRowNothingHangsAndThePoolGrows) {
    const std::string row = "1 2 3 4 5 6 1 2 3 4 5";
    Lay({"", row, row, row});
    // No shot is needed: moving the board also looks for bubbles that hang from nothing. With row
    // 0 empty that is all 3 x 11 = 33 of them, which the pool must supply at once.
    rules->MoveRowDown(1);
    EXPECT_BOARD();
    EXPECT_EQ(screen->pool->GetSize(), 33);
}

TEST_F(Fall, GravityLiftsLooseBubblesIntoTheGapsAbove) {
    Lay({"_ R _", "_ _ _", "_ _ _", "2d 3 A", "4"});
    // The screen hands this number to the rules through GravityPercent, so it must be set before
    // the board moves.
    screen->gravityPercent = 100;
    rules->MoveRowDown(1);
    EXPECT_BOARD("2d R", "4 3");
    EXPECT_EQ(screen->pool->GetLentCount(), 1) << "only the avatar falls";
    // The cells change hands at once, as the board check above shows, but the balls need a moment
    // to glide to their new centres.
    wait(0.3f);
    EXPECT_LT(At({1, 1})->GetPosition().distanceTo(CellCentre({1, 1})), 0.01f);
}

TEST_F(Fall, ARopeHoldsItsBubbleUntilTheOtherEndGoes) {
    Lay({"1 1 . . . 4 4 . . 5", "3wd"});
    const int bodies = screen->world->GetBodyCount();
    // The ball leaves its cell when it drops, so its UID is kept to find it again at the end of
    // the rope.
    const int uid = At({1, 0})->GetUID();
    Tie({1, 0}, {0, 5});
    // An exact count, so it changes with the number of pieces a rope is built from.
    EXPECT_THAT(screen->ropeLayer->children(), SizeIs(12));

    Play(1, {0, 2});
    EXPECT_BOARD(". . . . . 4 4 . . 5");
    // A bubble caught by its rope counts for the combo but brings no points yet: 30 is the three
    // pops alone.
    EXPECT_EQ(rules->GetScore(), 30);
    EXPECT_THAT(Events("combo"), ElementsAre("combo 1"));
    EXPECT_THAT(takeSounds(), Contains("sounds_ogg/RopeStrech.ogg"));
    // The dangling water looks for neighbours that it has not got.
    Play(2, {1, 9});
    // Gives the swing time to die down, as the ball is then expected almost straight below the
    // rope's upper end.
    wait(20);
    const Ball* dangling = screen->getBallFromUID(uid);
    EXPECT_NEAR(dangling->GetPosition().x, CellCentre({0, 5}).x, 20);
    EXPECT_NEAR(dangling->GetPosition().y, CellCentre({0, 5}).y - 6 * BallWidth(), 40);
    // While it dangles, the bubble still counts as on the board, both for its doll and for its
    // colour.
    EXPECT_EQ(DollsLeft(), 1);
    EXPECT_EQ(screen->GetTotalVezazez(3), 1);

    // Pops the group that holds the rope's other end, which lets the bubble go and frees its doll.
    Play(4, {0, 7});
    EXPECT_EQ(DollsLeft(), 0);
    EXPECT_EQ(screen->GetTotalVezazez(3), 0);
    wait(28);
    // The ball has left the screen by now but is still lent. A ball freed from a rope goes back
    // much later than the ten seconds of a loose one.
    EXPECT_LT(dangling->GetPosition().y, 0);
    EXPECT_EQ(screen->pool->GetLentCount(), 1);
    wait(62);
    EXPECT_EQ(screen->pool->GetLentCount(), 0);
    EXPECT_THAT(screen->ropeLayer->children(), IsEmpty());
    // The rope's own bodies must be gone again. The cells made for the shots keep theirs, even
    // those whose bubbles have popped.
    EXPECT_EQ(screen->world->GetBodyCount(), bodies + 3) << "the three shots made three cells";
}

// All three lower bubbles lose their hold. The 2 and the 3 are tied to each other and fall
// together, while the 4 is tied to the top row twice and keeps one of the two ropes.
TEST_F(Fall, ARopeFallsWithBothItsEndsAndASecondRopeIsCut) {
    Lay({"1 1 . . . . 5 5", "2d", "3 4"});
    Tie({1, 0}, {2, 0});
    Tie({2, 1}, {0, 6});
    Tie({2, 1}, {0, 7});
    // There is no bubble at (5, 5), so this ties nothing: below, the ball at (0, 6) has one rope
    // and not two.
    Tie({0, 6}, {5, 5});
    Play(1, {0, 2});
    EXPECT_EQ(DollsLeft(), 0);
    EXPECT_EQ(screen->GetColorsCount(), (std::map<int, int>{{4, 1}, {5, 2}}));
    EXPECT_THAT(screen->GetRopeManager()->GetRopesForBall(At({0, 6})), ElementsAre(NotNull()));
    // The cut rope leaves an empty entry in the ball's list, so the list has one element and that
    // element is null.
    EXPECT_THAT(screen->GetRopeManager()->GetRopesForBall(At({0, 7})), ElementsAre(IsNull()));
    wait(31);
    EXPECT_EQ(screen->pool->GetLentCount(), 1);
}

// Only the ends of the ropes are left, and none in the top row: so each end drops, and hangs from its rope's other
// end until that drops too and frees the rope. Level 222 has water on a rope's end, 157 a rope that hangs straight.
TEST_F(Fall, BuiltInRopesComeDownAndGoAMinuteAfterTheyAreFreed) {
    for (const int number : {157, 212, 222}) {
        const auto definition = LevelCase::getInstance()->GetLevelByIndex(number);
        Lay(*definition);
        const int bodies = screen->world->GetBodyCount();
        std::set<Ball*> ends;
        for (const auto& rope : definition->GetLayout().ropes) {
            ends.insert(At({rope.row1, rope.column1}));
            ends.insert(At({rope.row2, rope.column2}));
        }
        for (Ball* ball : screen->GetAllBubbles()) {
            // Only rope ends below the top row are spared. The others are reported to the rope
            // manager before their cells are emptied.
            if (ends.contains(ball) && ball->GetRow() > 0) continue;
            screen->GetRopeManager()->BallRemoved(ball);
            screen->explodeBubble(ball);
            ball->setNone(true, true);
        }
        // Freeing the last doll would start the win, whose magic shots keep their balls.
        rules->SetIfClose(true);
        rules->MoveRowDown(1);
        EXPECT_GT(screen->pool->GetLentCount(), 0) << "level " << number;
        wait(29);
        // Still there after 29 seconds and gone after 61, which brackets the minute. The joint and
        // body counts then show that the physics parts went with the nodes.
        EXPECT_THAT(screen->ropeLayer->children(), Not(IsEmpty())) << "level " << number;
        wait(32);
        EXPECT_EQ(screen->pool->GetLentCount(), 0) << "level " << number;
        EXPECT_THAT(screen->ropeLayer->children(), IsEmpty()) << "level " << number;
        EXPECT_EQ(screen->world->GetJointCount(), 0) << "level " << number;
        EXPECT_LT(screen->world->GetBodyCount(), bodies) << "level " << number;
    }
}

TEST_F(Fall, TheRopesOfEveryLevelSettleWithoutGaps) {
    int ropes = 0;
    for (int number = 1; number <= LevelCase::kLevelCount; ++number) {
        const auto definition = LevelCase::getInstance()->GetLevelByIndex(number);
        if (definition->GetLayout().ropes.empty()) continue;
        // Adds up the ropes as defined, so that the total at the end shows that the loop has not
        // passed over any.
        ropes += std::ssize(definition->GetLayout().ropes);
        Lay(*definition);
        // The level screen's settling step.
        screen->world->Step(50, 80, 500);
        wait(3);
        EXPECT_LT(WidestGap(), 0.1) << "level " << number;
    }
    EXPECT_EQ(ropes, 93);
}

}  // namespace
