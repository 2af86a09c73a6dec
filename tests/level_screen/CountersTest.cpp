#include "engine/scene/ProgressBar.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

class CountersTest : public LevelScreenTest {
protected:
    float settledBar() {
        wait(3.1f);
        return find<ProgressBar>([](ProgressBar&) { return true; }).front()->percent();
    }
};

TEST_F(CountersTest, EveryStarThatTheScorePassesCounts) {
    start();
    const struct {
        int total;
        int stars;
        int chimes;
        float percent;
    } cases[] = {{2500, 0, 0, 40}, {4500, 2, 1, 72}, {4600, 2, 0, 73.6f},
                 {5000, 3, 1, 80}, {4000, 3, 0, 80}, {9000, 3, 0, 100}};
    for (const auto& [total, stars, chimes, percent] : cases) {
        SCOPED_TRACE(total);
        screen()->ScoreAdded(total - screen()->GetScore(), total);
        EXPECT_NEAR(settledBar(), percent, 0.01);
        EXPECT_EQ(screen()->GetStars(), stars);
        EXPECT_EQ(countShown("star_bar_full.png"), stars);
        EXPECT_EQ(std::ranges::count(takeSounds(), m_files.GetStarSound()), chimes);
        EXPECT_TRUE(showsNumber(std::to_string(total)));
    }
}

TEST_F(CountersTest, ALevelWithoutLimitOrStarScoresPlaysToItsEnd) {
    start({.grid = kOneDoll, .unlimited = true, .stars = {}});
    EXPECT_EQ(countShown("topBoosts_circle.png"), 0);
    hitMiddle();
    EXPECT_EQ(settledBar(), 80);

    const auto ticks =
        find<Sprite>([](Sprite& s) { return s.isShown() && s.frame() && s.frame()->name() == "boostmenu_v.png"; });
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_LT(ticks[0]->position().distanceTo(screen()->GetTargetPosition()), 40);
    awaitMap();
}

TEST_F(CountersTest, ShotsAndDollsAreCountedAndTheFiveShotsWarningComesOnce) {
    start({.shots = 7});
    EXPECT_TRUE(showsNumber("7"));
    EXPECT_FALSE(showsNumber("1"));
    hitMiddle();
    rest();
    EXPECT_TRUE(showsNumber("6") && showsNumber("1") && showsNumber("2"));
    EXPECT_EQ(countShown("poptext_5shots.png") + countShown("boostmenu_v.png"), 0);

    for (const int warnings : {1, 0}) {
        rules()->SetCurrentMoves(6);
        miss();
        rest();
        EXPECT_EQ(countShown("poptext_5shots.png"), warnings);
        wait(7);
    }
}

TEST_F(CountersTest, TheClockWaitsForTheGoalAndTheMenuThenWarnsAndRunsOut) {
    open({.seconds = 13});
    EXPECT_EQ(audio().playingMusic(), m_files.GetTimeLevelBackgroundMusic());
    ASSERT_TRUE(waitUntil([] { return !screen()->IsShowingGoal(); }));
    EXPECT_GE(screen()->GetSecondsLeft(), 12);

    ASSERT_TRUE(waitUntil([] { return showsNumber("11"); }));
    openPauseMenu();
    wait(5);
    EXPECT_EQ(screen()->GetSecondsLeft(), 11);
    press(Key::Menu);

    wait(1);
    EXPECT_EQ(countShown("poptext_10seconds.png"), 1);
    awaitPopup("popup_outofmoves.json");
    EXPECT_EQ(std::ranges::count(takeSounds(), m_files.Get5SecLeftSound()), 1);
    EXPECT_EQ(textOf("title_front"), "Out Of Time");

    // The bought seconds are exact, even if the clock has overrun.
    rules()->SetCurrentTime(15);
    clickAtOnce("purchase_button");
    EXPECT_EQ(screen()->GetSecondsLeft(), 10);
    EXPECT_TRUE(showsNumber("10"));
}

}  // namespace
