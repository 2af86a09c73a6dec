// Goals, limits, the win sequence and the end of a lost level.

#include "Classes/levels/LevelCase.h"
#include "engine/core/Random.h"
#include "tests/board/BoardTest.h"

using namespace engine;
using namespace testing;

namespace {

class LevelEnd : public BoardTest {
protected:
    // Most boards here carry a doll, and the level is won once none is left. Tests that need
    // another goal change it before they lay the board.
    LevelEnd() { level.goal = LevelGoal::FreeDolls; }
};

// With false, CheckGameEnd answers but does not report, so the list of events has to stay empty.
TEST_F(LevelEnd, EachGoalIsTestedWithoutEndingAnything) {
    struct Case {
        LevelGoal goal;
        Rows open;
        Rows reached;
    };
    // Each pair differs just enough to turn the answer. For PopAll the reached board still has a
    // rock, a diamond and a 1 that an empty row cuts off from the top; none of them counts.
    const Case cases[] = {
        {LevelGoal::ReachScore, {"1 2 3"}, {"1 2 2"}},
        {LevelGoal::PopAll, {"R", "1"}, {"R D", "", "1"}},
        {LevelGoal::UnwrapAll, {"1 2i"}, {"1 2"}},
        // Both balls at the cannon have the colour too.
        {LevelGoal::ClearColor, {"1 6"}, {"1 2"}},
        {LevelGoal::FreeDolls, {"1 2d"}, {"1 2"}},
    };
    // Used by the ClearColor case alone; the other goals pass it by.
    level.SetClearColor(6);
    for (const Case& each : cases) {
        level.goal = each.goal;
        Lay(each.open);
        EXPECT_FALSE(rules->CheckGameEnd(false)) << int(each.goal);
        Lay(each.reached);
        EXPECT_TRUE(rules->CheckGameEnd(false)) << int(each.goal);
        EXPECT_THAT(screen->events, IsEmpty());
    }

    level.goal = LevelGoal::ReachScore;
    level.SetReachScore(5);
    Lay({"1 2 3"});
    rules->SetScore(50);
    // With shots left the level goes on, even though the wanted score has been passed. Setting the
    // moves to 0 turns the same score into a win.
    EXPECT_EQ(rules->CheckWinLocal(), ArcadeVezazezMode::kGoalOpen) << "the score counts only at the limit";
    rules->SetCurrentMoves(0);
    EXPECT_EQ(rules->CheckWinLocal(), ArcadeVezazezMode::kGoalReached);
}

TEST_F(LevelEnd, TheBaseRulesAreWonWhenNoPlainColourIsLeft) {
    Lay({"R 1"});
    // A second set of rules on the same screen, so its report lands in the same list of events.
    const auto base = make<BaseVezazezMode>(screen, nullptr);
    EXPECT_FALSE(base->CheckGameEnd(true));
    At({0, 1})->setNone(true, true);
    EXPECT_TRUE(base->CheckGameEnd(true));
    // Checks both calls at once: the first found the 1 still there and reported nothing, and the
    // second reported the win although the rock is left.
    EXPECT_THAT(screen->events, ElementsAre("end won 0"));
}

TEST_F(LevelEnd, RunningOutLosesOnceAndStaysLockedUntilPlayGoesOn) {
    level.SetMaxMoves(1);
    // A shot that sticks, one that pops, and one that drops a bubble.
    for (const Rows& rows : {Rows{"2 2 . . . 5d"}, Rows{"1 1 . . . 5d"}, Rows{"1 1 . . . 5d", "2"}}) {
        // The doll on the 5 survives all three shots, so the single move is used up with the goal
        // still open. The three boards matter because a turn takes a different path when a shot
        // sticks, pops or drops something.
        Lay(rows);
        Play(1, {0, 2});
        wait(3);
        EXPECT_THAT(Events("end"), ElementsAre("end lost 2"));
        EXPECT_TRUE(rules->GetIfTouched());

        // Stands in for buying more shots: moves are added, then the touch lock and the closing
        // flag are taken off by hand. A late step of the lost turn must not lock the board again.
        rules->SetCurrentMoves(5);
        rules->SetIfTouched(false);
        rules->SetIfBeforeClose(false);
        Play(3, {0, 8});
        wait(1);
        EXPECT_FALSE(rules->GetIfTouched());
    }

    level.SetTime(30);
    // The one move set above no longer ends anything under these limits. At 29 of 30 seconds play
    // goes on; at 30 the timed level is lost with reason 3, while the unlimited one does not end.
    for (const auto limit : {LevelMachnism::Seconds, LevelMachnism::NoLimit}) {
        level.SetLevelMachanism(limit);
        Lay({"5d"});
        rules->SetCurrentTime(29);
        Play(1, {0, 5});
        EXPECT_THAT(Events("end"), IsEmpty());
        rules->SetCurrentTime(30);
        rules->CheckGameEnd(true);
        EXPECT_EQ(Events("end"), limit == LevelMachnism::Seconds ? Texts{"end lost 3"} : Texts{});
    }
}

TEST_F(LevelEnd, ShotsBoughtWhileTheBoardScrollsCanBePlayed) {
    level.SetMaxMoves(1);
    Lay({"1 1 . . . 5d"});
    // Out of place, the board has a way to scroll when the turn ends.
    screen->GetVezazezNode()->setY(-100);
    Play(1, {0, 2});
    ASSERT_THAT(Events("end"), SizeIs(1));
    rules->SetCurrentMoves(5);
    rules->SetIfTouched(false);
    rules->SetIfBeforeClose(false);
    // Lets the scroll finish. Its callback belongs to the turn that lost and must leave the lock
    // off.
    wait(2);
    EXPECT_FALSE(rules->GetIfTouched());
}

// The row has a hole and a rope, so the tumble must cope with missing cells and tied balls.
TEST_F(LevelEnd, ALostBoardShakesAndTumblesWhereverItsCellsAre) {
    Lay({". . 1d _ 2"});
    Tie({0, 2}, {0, 4});
    rules->GameIsOver();
    wait(0.6f);
    // During the first part the board shakes without changing its height.
    EXPECT_EQ(At({0, 2})->GetPosition().y, CellCentre({0, 2}).y);
    wait(1.8f);
    EXPECT_LT(At({0, 2})->GetPosition().y, 0);
    EXPECT_THAT(screen->events, IsEmpty());
    // The times add up: nothing is reported at 2.4 seconds, with the ball already below the
    // screen, and the end of the animation is reported by 2.5.
    wait(0.1f);
    EXPECT_THAT(screen->events, ElementsAre("tumbled"));
}

// Follows a whole win. One of four shots is used, and the three that remain are fired as magic
// shots worth 300 each.
TEST_F(LevelEnd, AWinDropsTheBoardAndFiresTheShotsThatAreLeft) {
    level.SetMaxMoves(4);
    level.SetStar1Score(50);
    level.SetStar2Score(51);
    level.SetStar3Score(500);
    Lay({"1d 1 . . 2 G"});
    Play(1, {1, 0});
    wait(3);
    // The three pops make 30, and the 470 after them brings the score to exactly 500, the third
    // star's mark. The shots then count down to 0 before the end is reported, so a change in the
    // order of the sequence shows here.
    EXPECT_THAT(screen->events,
                ElementsAre("fired", "shots 3", "burst 1", "score 10", "score 10", "score 10", "score 470", "cheer 0",
                            "bonus 8", "features 0", "scroll 1", "magic time", "shots 2", "shots 1", "shots 0",
                            "score 300", "score 300", "score 300", "end won 0"));
    EXPECT_BOARD();
    EXPECT_TRUE(rules->GetIfTouched());
    // A finished level answers false when asked again, which keeps the win from being reported
    // twice.
    EXPECT_FALSE(rules->CheckGameEnd(true));
}

TEST_F(LevelEnd, TheLastShotCanWinAndMinesThenGoOffOneByOne) {
    level.SetMaxMoves(1);
    // The doll hangs from the group that pops. The mine at column 4 takes the 3 and the gift
    // beside it, the one at column 9 takes the 6, and the 4 between them touches neither.
    Lay({"1 1 . . 2b 3 4 . . 5b 6", "2d . . . G"});
    Fire(1, {0, 2});
    ASSERT_TRUE(waitUntil([&] { return DollsLeft() == 0; }));
    // Just under the second that must pass, so a cheer that starts too early is caught.
    wait(0.9f);
    EXPECT_THAT(Events("cheer"), IsEmpty()) << "the fall is watched for a second";
    Settle();
    EXPECT_THAT(Events("end"), ElementsAre("end won 0"));
    EXPECT_BOARD(". . . . . . 4");
    EXPECT_THAT(Events("gift"), SizeIs(1));
    // The last shot is spent, so none is left to become a magic shot.
    EXPECT_THAT(Events("magic"), IsEmpty());
}

TEST_F(LevelEnd, AMineThatDanglesFromARopeBurnsOnItsOwn) {
    Lay({"1 1 . . . 3 4d 4", "2ib"});
    Tie({1, 0}, {0, 5});
    Play(1, {0, 2});
    // The mine has dropped from its cell but still counts while the rope holds it, so the win has
    // to deal with it there.
    ASSERT_THAT(screen->GetAllBomb(), SizeIs(1));
    Play(4, {0, 8});
    EXPECT_THAT(Events("end"), ElementsAre("end won 0"));
    EXPECT_THAT(screen->GetAllBomb(), IsEmpty());
}

TEST_F(LevelEnd, AMineThatWinsTheLevelEndsTheTurnOnce) {
    // The mine takes the group's last member, and with it the doll.
    Lay({"1ii 1b 1d"});
    Fire(1, {1, 0});
    ASSERT_TRUE(waitUntil([&] { return !Events("cheer").empty(); }));
    wait(0.5f);
    // Each end of a turn moves the board once, so a single scroll shows that the turn was not
    // ended by the shot and again by the mine.
    EXPECT_THAT(Events("scroll"), SizeIs(1));
    EXPECT_THAT(Events("score"), ElementsAre("score 10", "score 10", "score 90"));
}

TEST_F(LevelEnd, AMulticolourDollThatOutlastsEveryColourCanStillBeFreed) {
    Lay({"2 2 R R R Md R"});
    // Clears the last plain colour. What remains is rocks and the multicolour doll, yet the cannon
    // must still be given a colour that can be played.
    Play(2, {1, 0});
    for (const Cell cell : {Cell{1, 5}, Cell{1, 4}}) {
        ASSERT_TRUE(IsPlainColor(screen->GetMyBall()->GetColor()));
        // The colour is read anew for each shot. The two shots land next to each other below the
        // doll and make a group of three with it.
        Play(screen->GetMyBall()->GetColor(), cell);
    }
    EXPECT_THAT(Events("end"), ElementsAre("end won 0"));
}

TEST_F(LevelEnd, SecondsLeftBecomeMagicShots) {
    level.SetLevelMachanism(LevelMachnism::Seconds);
    level.SetTime(30);
    Lay({"1d 1 2"});
    // Leaves about 14 of the 30 seconds, which are turned into two magic shots.
    rules->SetCurrentTime(16);
    Play(1, {1, 0});
    EXPECT_THAT(Events("score 300"), SizeIs(2));
    EXPECT_THAT(Events("end"), ElementsAre("end won 0"));
}

// Random play, boosts and all, on levels of every world.
class RandomPlay : public BoardTest, public WithParamInterface<int> {
protected:
    // Four of twelve draws use a boost or swap the balls, and the other eight go straight to a
    // shot. All choices come from the seeded generator, so a turn can be repeated.
    void TakeRandomTurn() {
        switch (random::below(12)) {
            case 0: rules->setBomb(true); break;
            case 1: rules->setFireBall(true); break;
            case 2: rules->setMulticolor(true); break;
            case 3: rules->swap(); break;
            default: break;  // Most turns are plain shots.
        }
        Settle();
        // Zero to nine frames pass, so that shots do not all start at the same point of the
        // board's motion.
        tick(random::below(10));
        // Gives angles from -64.0 to 63.9 degrees in tenths, inside the 65 degrees beyond which a
        // shot is refused.
        Fire(random::below(1280) / 10.0f - 64);
        Settle();
    }

    // Answers all that happened.
    Texts PlayToTheEnd(int number) {
        // Must come before the board is laid, since laying draws numbers as well.
        random::pinSeed(number);
        const auto definition = LevelCase::getInstance()->GetLevelByIndex(number);
        Lay(*definition);
        // The limit of 300 turns keeps a level that cannot end from running on, and a failed check
        // stops the play too.
        for (int turn = 0; turn < 300 && Events("end").empty() && !HasFailure(); ++turn) TakeRandomTurn();
        // Gives a second report time to arrive, as the next line accepts neither none nor two.
        wait(3);
        EXPECT_THAT(Events("end"), SizeIs(1));
        return screen->events;
    }
};

TEST_P(RandomPlay, AlwaysEndsAndReplaysFromItsSeed) {
    // Steps of 37 from different starts spread the levels over the instances: 0 plays 1, 38, 75
    // and so on, and 9 plays 10, 47, 84.
    for (int number = 1 + GetParam(); number <= LevelCase::kLevelCount; number += 37) {
        SCOPED_TRACE(number);
        // Both runs pin the same seed, so their events must agree one by one. State carried over
        // from the first run would show as a difference.
        EXPECT_EQ(PlayToTheEnd(number), PlayToTheEnd(number));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomPlay, Values(0, 9, 18, 27));

}  // namespace
