/*
 * Checks when a level that is lost repeatedly becomes easier, and what that does to its board.
 * Losses and wins go straight to the EaseLevels singleton, and the time away is made by advancing
 * the test clock.
 */
#include "Classes/level_screen/difficulty/EaseLevels.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "tests/level_screen/LevelScreenTest.h"

using namespace engine;
using namespace testing;

namespace {

class EasingTest : public LevelScreenTest {
protected:
    void lose(int times) {
        for (int i = 0; i < times; ++i) m_easing.OnLoseLevel(kLevel, EOnGameEndReason::OutOfShots);
    }

    // The seconds add up over successive calls: 7199 and then 1 make the full two hours. The
    // update has to come before the scale is read.
    bool easedAfter(double seconds) {
        clock::advance(seconds);
        m_easing.UpdateEasierLevel(kLevel);
        return m_easing.GetLevelEaseScale(kLevel) == 1;
    }

    EaseLevels& m_easing = *EaseLevels::getInstance();
};

TEST_F(EasingTest, SixLossesAndTwoHoursAwayEaseOneAttempt) {
    m_host.answer(host_analytics::kTrackEventWithValue);
    lose(4);
    EXPECT_FALSE(easedAfter(7200));
    lose(2);
    EXPECT_FALSE(easedAfter(7199));
    EXPECT_TRUE(easedAfter(1));
    // The seventh loss uses up the eased attempt. Waiting alone does not bring another; it takes
    // an eighth loss and two more hours.
    lose(1);
    EXPECT_EQ(m_host.take().back(), "trackEvent('levels', 'play_3', 'lose', 7)");
    EXPECT_FALSE(easedAfter(7200));
    lose(1);
    EXPECT_FALSE(easedAfter(0));
    EXPECT_TRUE(easedAfter(7200));

    m_easing.OnWinLevel(kLevel);
    EXPECT_FALSE(easedAfter(7200));
    EXPECT_EQ(m_easing.GetLoseCount(kLevel), 0);
}

TEST_F(EasingTest, AnEasedBoardHasMoreNeighboursOfOneColourAndTheSameDolls) {
    LevelsFactory::getInstance()->SetCurrentLevel(30);
    const auto layBoards = [&] {
        std::pair<int, int> pairsAndDolls;
        // Both rounds lay their boards from the same five seeds, so only the easing differs
        // between them.
        for (int seed = 1; seed <= 5; ++seed) {
            random::pinSeed(seed);
            open(ArcadeLevelLayer::createScene({}));
            for (const Ball* ball : screen()->GetAllBubbles()) {
                for (const Cell cell : ball->GetCell().SearchOrder()) {
                    const Ball* other = screen()->GetBubbleAt(cell);
                    pairsAndDolls.first += other && other->GetColor() == ball->GetColor();
                }
            }
            pairsAndDolls.second += screen()->GetDollsLeft();
        }
        return pairsAndDolls;
    };
    const auto [pairs, dolls] = layBoards();
    m_easing.StoreLevelData(30, 0, 6, clock::nowSeconds() - 7200);
    EXPECT_THAT(layBoards(), Pair(Gt(pairs), dolls));
}

}  // namespace
