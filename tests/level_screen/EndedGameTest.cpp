#include "Classes/map/LevelsMapLayer.h"
#include "Classes/startup/AppDelegate.h"
#include "engine/storage/Store.h"
#include "tests/level_screen/LevelScreenTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace testing;

namespace {

constexpr const char* kResult = "popup_afterlevel.json";
constexpr const char* kPreLevel = "popup_beforelevel.json";

// The store lives in a folder, and the game may end at any moment with no chance to save: the next start finds only
// what had been flushed by then.
class EndedGameTest : public LevelScreenTest {
protected:
    EndedGameTest() {
        // Opening the folder forgets what the fixture has stored in memory.
        EXPECT_TRUE(store().open(m_folder.path()).opened);
        for (int index = 0; index < kLevel - 1; ++index) {
            m_player.setLevelStars(index, 1);
            m_player.setLevelScore(index, 3000);
        }
        m_player.flush();
    }

    // The process is cut off and started again.
    void endAndRestart() {
        store().keepInMemory();
        show();
        ASSERT_TRUE(store().open(m_folder.path()).opened);
        LevelsFactory::getInstance()->SetCurrentLevel(LevelsFactory::kFollowProgress);
    }

    // The map that the loading scene builds for a player who has won a level.
    void launchMap() {
        const auto scene = LevelsMapLayer::createScene({});
        scene->build();
        director().replaceScene(scene);
        tick();
    }

    void winWithShotsToSpare() {
        start({.grid = kOneDoll, .shots = 5});
        hitMiddle();
        ASSERT_TRUE(waitUntil([] { return screen()->HasEnded(); }));
    }

    // The result's count-up has ended on this score.
    void expectResult(int score) {
        awaitPopup(kResult);
        ASSERT_TRUE(waitUntil([] { return BasePopUp::GetTopOpen()->widget("mission_v_1")->isVisible(); }));
        EXPECT_EQ(textOf("game_score"), std::to_string(score));
    }

    // Going on after a first win shows the next level being unlocked.
    void expectUnlockOnGoingOn(int times) {
        takeSounds();
        click("next_btn");
        awaitPopup(kPreLevel);
        EXPECT_THAT(takeSounds(), Contains(m_files.GetLevelUnlockedSound()).Times(times));
    }

    TempFolder m_folder;
    FBUserDefault& m_player = *FBUserDefault::getInstance();
};

TEST_F(EndedGameTest, AWinIsKeptFromTheMomentItIsFoundAndItsResultShownOnce) {
    winWithShotsToSpare();
    const int found = screen()->GetScore();
    const int stars = screen()->GetStars();
    ASSERT_GE(stars, 1);
    endAndRestart();
    EXPECT_EQ(m_player.getLevelScore(kLevel - 1), found);
    EXPECT_EQ(m_player.getLevelStars(kLevel - 1), stars);
    EXPECT_EQ(LevelsFactory::getInstance()->GetGreatestLevel(), kLevel);

    launchMap();
    ASSERT_NO_FATAL_FAILURE(expectResult(found));
    expectUnlockOnGoingOn(1);
    endAndRestart();
    launchMap();
    wait(3);
    EXPECT_EQ(popupName(), "none");
}

// Magic time adds a bonus to the win, and the better score replaces the one that was kept.
TEST_F(EndedGameTest, TheFinalScoreIsKeptBeforeTheWayBackToTheMap) {
    winWithShotsToSpare();
    const int found = screen()->GetScore();
    // The curtain has begun to close, and the map is not yet built behind it.
    int final = found;
    ASSERT_TRUE(waitUntil([&] { return director().isChangingScene() || (final = screen()->GetScore(), false); }));
    EXPECT_GT(final, found);
    endAndRestart();
    EXPECT_EQ(m_player.getLevelScore(kLevel - 1), final);
    launchMap();
    ASSERT_NO_FATAL_FAILURE(expectResult(final));
    expectUnlockOnGoingOn(1);
}

TEST_F(EndedGameTest, AResultThatTheCurtainHasOpenedOnIsNotShownAgain) {
    winWithShotsToSpare();
    awaitMap();
    awaitPopup(kResult);
    const int final = m_player.getLevelScore(kLevel - 1);
    endAndRestart();
    EXPECT_EQ(m_player.getLevelScore(kLevel - 1), final);
    launchMap();
    wait(3);
    EXPECT_EQ(popupName(), "none");

    // Won again, the level is no longer won for the first time, and a lower score replaces nothing.
    LevelsFactory::getInstance()->SetCurrentLevel(kLevel);
    winWithShotsToSpare();
    const int found = screen()->GetScore();
    ASSERT_LT(found, final);
    endAndRestart();
    EXPECT_EQ(m_player.getLevelScore(kLevel - 1), final);
    launchMap();
    ASSERT_NO_FATAL_FAILURE(expectResult(found));
    expectUnlockOnGoingOn(0);
}

// A boost that was armed and not fired is back in the stock after the next launch, as after quitting the level.
TEST_F(EndedGameTest, AnArmedBoostIsGivenBackAtLaunchUnlessItWasFired) {
    enum class Then { End, Fire, Cancel };
    const struct {
        Then then;
        int stock;
    } cases[] = {{Then::End, 3}, {Then::Fire, 2}, {Then::Cancel, 3}};
    for (const auto& [then, stock] : cases) {
        SCOPED_TRACE(static_cast<int>(then));
        Boost bombs(BoostTypes::Bomb);
        bombs.SetCount(3);
        bombs.Save();
        LevelsFactory::getInstance()->SetCurrentLevel(kLevel);
        start();
        tap(screen()->GetBoostButton(BoostTypes::Bomb));
        rest();
        ASSERT_EQ(rules()->GetCurrentBoost(), BoostTypes::Bomb);
        if (then == Then::Fire) tap(placeOf({0, 5}));
        if (then == Then::Cancel) tap(screen()->GetCancelButton());
        tick();

        endAndRestart();
        AppDelegate().onLaunch();
        show();
        EXPECT_EQ(stockOf(BoostTypes::Bomb), stock);
        endAndRestart();
        AppDelegate().onLaunch();
        show();
        EXPECT_EQ(stockOf(BoostTypes::Bomb), stock) << "given back twice";
    }
}

// A boost that a lantern gave for free never left the stock, so nothing goes back for it.
TEST_F(EndedGameTest, ALanternsFreeBoostIsNotAddedToTheStockAtLaunch) {
    ASSERT_NO_FATAL_FAILURE(lightTheBombsLantern());
    tap(screen()->GetBoostButton(BoostTypes::Bomb));
    rest();
    ASSERT_EQ(rules()->GetCurrentBoost(), BoostTypes::Bomb);
    ASSERT_EQ(stockOf(BoostTypes::Bomb), 0);

    endAndRestart();
    AppDelegate().onLaunch();
    show();
    EXPECT_EQ(stockOf(BoostTypes::Bomb), 0);
}

}  // namespace
