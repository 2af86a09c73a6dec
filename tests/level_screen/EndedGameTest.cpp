#include <fmt/core.h>

#include "Classes/foundation/json/JsonConverter.h"
#include "Classes/foundation/json/JsonValues.h"
#include "Classes/foundation/shared/SharedConstants.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/startup/AppDelegate.h"
#include "engine/core/Files.h"
#include "engine/core/Value.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreFolder.h"
#include "engine/storage/StoreFormat.h"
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

    // The score and the stars of the level's win, in its record and in the result that the map is to show, as a new
    // start would find them on the disk now. -1 where there is none.
    struct KeptWin {
        int score = -1;
        int stars = -1;
        int resultScore = -1;
        int resultStars = -1;
    };
    KeptWin keptOnDisk() const {
        KeptWin kept;
        const auto values = decodeStore(files::readPath(m_folder.path() / StoreFolder::kFileName).value_or(""));
        if (!values) return kept;
        const auto number = [&](const std::string& key) {
            const auto entry = values->find(key);
            return entry == values->end() ? -1 : std::get<int>(entry->second);
        };
        kept.score = number(fmt::format("score_level_{}", kLevel - 1));
        kept.stars = number(fmt::format("stars_level_{}", kLevel - 1));
        const auto entry = values->find("unshown_result");
        if (entry == values->end()) return kept;
        const auto result = JsonConverter::sharedConverter()->dictionaryFrom(std::get<std::string>(entry->second));
        if (!result) return kept;
        kept.resultScore = result->find<JsonNumber>("score")->getIntValue();
        kept.resultStars = result->find<JsonNumber>("stars")->getIntValue();
        return kept;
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

// Magic time counts the bonus up for seconds. Whenever the game ends in it, the next start finds at least the score
// and the stars that the screen showed half a second before, both in the level's record and in the result to show;
// and the result and its first-win unlock still come once.
TEST_F(EndedGameTest, WhatMagicTimeAddsIsKeptAsTheScreenShowsIt) {
    constexpr std::size_t kHalfSecond = kTicksPerSecond / 2;
    start({.grid = kOneDoll, .shots = 30});
    hitMiddle();
    ASSERT_TRUE(waitUntil([] { return screen()->HasEnded(); }));

    struct Shown {
        int score;
        int stars;
    };
    // Tick by tick, from the win to the curtain.
    std::vector<Shown> shown;
    while (!director().isChangingScene() && shown.size() < std::size_t{60} * kTicksPerSecond) {
        shown.push_back({screen()->GetScore(), screen()->GetStars()});
        ASSERT_TRUE(showsNumber(std::to_string(shown.back().score)));
        const Shown& earlier = shown[shown.size() > kHalfSecond ? shown.size() - 1 - kHalfSecond : 0];
        const KeptWin kept = keptOnDisk();
        ASSERT_GE(kept.score, earlier.score) << "tick " << shown.size() << " of the win";
        ASSERT_GE(kept.stars, earlier.stars) << "tick " << shown.size() << " of the win";
        ASSERT_GE(kept.resultScore, earlier.score) << "tick " << shown.size() << " of the win";
        ASSERT_GE(kept.resultStars, earlier.stars) << "tick " << shown.size() << " of the win";
        tick();
    }
    ASSERT_TRUE(director().isChangingScene());
    // The bonus came in over seconds, and brought stars with it.
    const Shown final = shown.back();
    EXPECT_GT(shown.size(), std::size_t{3} * kTicksPerSecond);
    EXPECT_GE(final.score, shown.front().score + 20 * SharedConstants::getInstance()->GetMagicShootScore());
    EXPECT_EQ(shown.front().stars, 1);
    EXPECT_EQ(final.stars, 3);

    endAndRestart();
    EXPECT_EQ(m_player.getLevelScore(kLevel - 1), final.score);
    EXPECT_EQ(m_player.getLevelStars(kLevel - 1), final.stars);
    launchMap();
    ASSERT_NO_FATAL_FAILURE(expectResult(final.score));
    expectUnlockOnGoingOn(1);
    endAndRestart();
    launchMap();
    wait(3);
    EXPECT_EQ(popupName(), "none");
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
