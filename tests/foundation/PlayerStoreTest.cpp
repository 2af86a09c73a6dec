#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/core/Files.h"
#include "engine/storage/Store.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class PlayerStoreTest : public GameTest {
protected:
    void win(int level, int stars, int score) {
        m_player.setLevelStars(level, stars);
        m_player.setLevelScore(level, score);
    }

    // Each of these stands for one run of the game, which begins as the guest.
    static FBUserDefault launchedAs(const char* user) {
        FBUserDefault player;
        player.setUser(user);
        return player;
    }

    FBUserDefault m_player;
};

TEST_F(PlayerStoreTest, KeysCarryTheUserAndTheResetCounter) {
    win(2, 3, 900);
    EXPECT_EQ(store().readInt("stars_level_2"), 3);

    m_player.setUser("42");
    m_player.setTutorialDone(5, 1);
    m_player.setIntegerForKey("resetData", 3);
    EXPECT_EQ(m_player.getTutorialDone(5), 0);
    EXPECT_EQ(m_player.getLevelStars(2), -1);
    win(-1, 1, 6);
    m_player.setTutorialDone(5, 2);
    EXPECT_EQ(store().readInt("42_tutorial_5_done"), 1);
    EXPECT_EQ(store().readInt("42_r3_tutorial_5_done"), 2);
    EXPECT_EQ(store().readInt("42_r3_stars_level_-1"), 1);
    EXPECT_EQ(store().readInt("42_r3_score_level_-1"), 6);
}

TEST_F(PlayerStoreTest, AnAccountTakesOverTheGuestsBetterResultsUpToTheFirstGap) {
    m_player.setLevelScore(-1, 0);
    win(0, 1, 500);
    win(1, 3, 100);
    win(3, 3, 999);
    m_player.setIntegerForKey("coins", 77);
    m_player.setIntegerForKey("world_6_tickets", 2);
    m_player.setIntegerForKey("spins_count", 4);
    m_player.setStringForKey("last_spin", "123");
    for (const char* key : {"42_stars_level_0", "42_stars_level_1"}) store().writeInt(key, 2);
    for (const char* key : {"42_score_level_0", "42_score_level_1"}) store().writeInt(key, 200);

    const auto account = launchedAs("42");
    EXPECT_EQ(account.getLevelScore(-1), 0);
    EXPECT_EQ(account.getLevelScore(0), 500);
    EXPECT_EQ(account.getLevelStars(0), 1) << "the better score brings its own stars";
    EXPECT_EQ(account.getLevelScore(1), 200);
    EXPECT_EQ(account.getLevelStars(1), 2);
    EXPECT_EQ(account.getLevelScore(3), -1);
    EXPECT_EQ(account.getIntegerForKey("coins"), 77);
    EXPECT_EQ(account.getIntegerForKey("world_6_tickets"), 2);
    EXPECT_EQ(account.getIntegerForKey("world_1_tickets", -1), -1);
    EXPECT_EQ(account.getIntegerForKey("spins_count"), 4);
    EXPECT_EQ(account.getStringForKey("last_spin"), "123");
    EXPECT_EQ(m_player.getLevelScore(1), 100) << "the guest keeps everything";
}

TEST_F(PlayerStoreTest, NothingButCoinsMovesWithoutTheWorldSlotAndNothingBetweenAccounts) {
    win(0, 3, 500);
    m_player.setIntegerForKey("coins", 77);
    m_player.setIntegerForKey("world_1_tickets", 2);
    auto account = launchedAs("42");
    EXPECT_EQ(account.getLevelScore(0), -1);
    EXPECT_EQ(account.getIntegerForKey("world_1_tickets", -1), -1);
    EXPECT_EQ(account.getIntegerForKey("coins"), 77);

    account.setIntegerForKey("coins", 0);
    account.setLevelScore(-1, 1);
    account.setUser("43");
    EXPECT_EQ(account.getLevelScore(-1), -1);
    EXPECT_EQ(account.getIntegerForKey("coins"), 30);
    EXPECT_EQ(launchedAs("42").getIntegerForKey("coins"), 0);
}

TEST_F(PlayerStoreTest, TheNextLaunchDoesNotUndoADataReset) {
    m_player.setLevelScore(-1, 0);
    win(0, 3, 500);
    launchedAs("42").setIntegerForKey("resetData", 1);
    EXPECT_EQ(launchedAs("42").getLevelStars(0), -1);
}

TEST_F(PlayerStoreTest, SettingsAreReadAtStartStoredAtOnceAndSilenceTheirOwnKindOfSound) {
    const TempFolder folder;
    store().open(folder.path());
    store().writeBool("isMusic", false);
    const char* music = SharedFiles::getInstance()->GetMainBackgroundMusic();
    const auto playBoth = [&] {
        PlaySound(SharedFiles::getInstance()->GetExplodeSound(-1));
        PlayMusic(music, true);
        return takeSounds();
    };
    EXPECT_THAT(playBoth(), ElementsAre("sounds_ogg/pop6.ogg"));

    SharedMembers::getInstance()->SetIfMusic(true);
    SharedMembers::getInstance()->SetIfSound(false);
    EXPECT_THAT(playBoth(), ElementsAre(music));
    store().awaitWrites();
    EXPECT_EQ(decodeStore(*files::readPath(folder.path() / "store.dat")),
              (StoredValues{{"isMusic", true}, {"isSound", false}}));
}

}  // namespace
