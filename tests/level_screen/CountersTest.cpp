/*
 * Checks the figures that the level screen draws during play: the star bar, the shots and dolls,
 * the clock and the floating scores. A test opens a made-up level through the fixture, drives it
 * by touches or by setting the rules directly, and lets time pass. It then searches the running
 * scene for sprites, labels and bars by frame name or text, so the picture itself is compared with
 * what the screen reports.
 */
#include <set>

#include "Classes/levels/LevelCase.h"
#include "engine/scene/ProgressBar.h"
#include "engine/text/Label.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

class CountersTest : public LevelScreenTest {
protected:
    // Waits out the bar's movement before reading it. The filter accepts every bar and the first
    // one found is read, so a level screen must be up.
    float settledBar() {
        wait(3.1f);
        return find<ProgressBar>([](ProgressBar&) { return true; }).front()->percent();
    }
};

TEST_F(CountersTest, EveryStarThatTheScorePassesCounts) {
    start();
    // The bar shows total / 62.5: 4600 gives 73.6, and 9000 would give 144 but stops at 100.
    // Passing two marks at once, from 2500 to 4500, chimes once. The fall to 4000 takes back
    // neither the third star nor the bar's 80.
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
    // Without star scores the bar still ends at 80, where the third star stood in the test above.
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
    // Neither count can be negative, so a sum of 0 means that both pictures are absent.
    EXPECT_EQ(countShown("poptext_5shots.png") + countShown("boostmenu_v.png"), 0);

    // Each miss takes the shots from 6 to 5, but only the first pass may warn. The long wait lets
    // that warning go, or the second pass would count it again.
    for (const int warnings : {1, 0}) {
        rules()->SetCurrentMoves(6);
        miss();
        rest();
        EXPECT_EQ(countShown("poptext_5shots.png"), warnings);
        wait(7);
    }
}

TEST_F(CountersTest, TheClockWaitsForTheGoalAndTheMenuThenWarnsAndRunsOut) {
    // Opened without resting, because the goal must still be on show here.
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
    // The clock stands at 15 of 13 seconds, so adding ten to the remainder would give 8. The click
    // lets no tick pass before the reading.
    clickAtOnce("purchase_button");
    EXPECT_EQ(screen()->GetSecondsLeft(), 10);
    EXPECT_TRUE(showsNumber("10"));
}

// The marks may stand as little as 8 % of the bar apart. Neither the empty marks nor the earned stars on them may meet.
TEST_F(CountersTest, TheThreeStarMarksStandApartOnEveryLevel) {
    std::set<std::array<int, 3>> starScores;
    for (int number = 1; number <= LevelCase::kLevelCount; ++number) {
        const auto level = LevelCase::getInstance()->GetLevelByIndex(number);
        // The division drops the last digit, and the set merges equal triples, so each distinct
        // spacing is opened once.
        starScores.insert({level->GetStar1Score() / 10, level->GetStar2Score() / 10, level->GetStar3Score() / 10});
    }
    ASSERT_GT(starScores.size(), 10u);
    for (const auto& stars : starScores) {
        SCOPED_TRACE(::testing::PrintToString(stars));
        open({.stars = stars});
        for (const char* picture : {"star_bar.png", "star_bar_full.png"}) {
            // Hidden sprites are accepted too, since no star is earned yet at the start.
            auto marks = find<Sprite>([&](Sprite& s) { return s.frame() && s.frame()->name() == picture; });
            ASSERT_EQ(marks.size(), 3u);
            std::ranges::sort(marks, {}, [](const Sprite* mark) { return mark->x(); });
            EXPECT_LT(marks[0]->boundingBox().right(), marks[1]->boundingBox().x);
            EXPECT_LT(marks[1]->boundingBox().right(), marks[2]->boundingBox().x);
        }
    }
}

// Magic shots burst close together, and their numbers must not run into one another as one long number.
TEST_F(CountersTest, FloatingScoresOfOneBurstAfterAnotherNeverRunTogether) {
    start({.grid = kOneDoll, .shots = 20});
    hitMiddle();
    int seen = 0;
    const auto apart = [&] {
        std::vector<Label*> labels = find<Label>([](Label& label) { return label.isShown() && label.opacity() > 0; });
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                // A number's shadow lies just below and right of it.
                const Point offset = labels[j]->position() - labels[i]->position();
                // The offset's sign depends on which of the two was found first, hence the
                // absolute values.
                if (std::abs(std::abs(offset.x) - 4) < 0.01f && std::abs(std::abs(offset.y) - 4) < 0.01f) continue;
                if (labels[i]->boundingBox().intersects(labels[j]->boundingBox())) return false;
            }
        }
        seen = std::max(seen, static_cast<int>(labels.size()));
        return true;
    };
    // Until the screen makes way for the map, with the result.
    for (int ticks = 0; screen() && ticks < 60 * 60; ++ticks) {
        ASSERT_TRUE(apart());
        tick();
    }
    // Tells the screen's end from a loop that merely ran out of ticks.
    EXPECT_EQ(screen(), nullptr);
    // Two numbers with their shadows make four labels; with fewer, there might have been nothing
    // to compare.
    EXPECT_GE(seen, 4);
}

}  // namespace
