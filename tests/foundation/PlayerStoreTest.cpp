/*
 * Checks how a player's values are keyed in the store, carried from the guest to an account, reset
 * and checked for their kind. A player object begins as the guest, whose keys have no prefix;
 * setUser moves it to keys such as 42_note, and a resetData of 3 makes that 42_r3_note. All player
 * objects share one store, so a test plays a later launch by making a new object, while m_player
 * can go on as the guest.
 */
#include "Classes/foundation/shared/FBUserDefault.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>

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
        // A new object is the guest, so this setUser is a step from guest to account, the one that
        // carries results over. Reusing an object that already has an account would not test that.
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
    // From here on the keys begin with 42_r3_. The older values stay in the store but are no
    // longer found, so the tutorial reads as 0 and the stars as -1, their values when nothing is
    // stored.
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
    // Levels are carried over only if the guest has something stored for level -1, even a score of
    // 0. The next test leaves it out, and its level result stays behind.
    m_player.setLevelScore(-1, 0);
    win(0, 1, 500);
    win(1, 3, 100);
    // Level 2 has no result, so the carrying stops there and the 999 never reaches the account.
    win(3, 3, 999);
    m_player.setIntegerForKey("coins", 77);
    m_player.setIntegerForKey("world_6_tickets", 2);
    m_player.setIntegerForKey("spins_count", 4);
    m_player.setStringForKey("last_spin", "123");
    // Written straight to the store, so the account holds 2 stars and 200 points on both levels
    // before its first launch. On level 0 the guest's 500 wins and brings 1 star, although the
    // account had 2; on level 1 the guest's 100 loses and nothing changes.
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
    // A world the guest has no tickets for stays absent in the account, so the fallback comes back
    // instead of a 0.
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

    // An account's own 0 coins count as a value. Account 43 gets neither that 0 nor the guest's 77
    // but the 30 of a new player, and a later launch as 42 still finds 0.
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
    // The guest's 500 points and level -1 are still stored, so the next launch has all it needs to
    // carry them over again. It must not, or the reset would be undone.
    launchedAs("42").setIntegerForKey("resetData", 1);
    EXPECT_EQ(launchedAs("42").getLevelStars(0), -1);
}

// The game writes each key with one kind of value. Read as another kind, a value is refused once, naming the key as it
// is stored, and dropped; the two kinds of number stand for each other only where the number fits what is read.
TEST_F(PlayerStoreTest, AValueOfAnotherKindThanTheOneReadIsRefusedOnceAndDropped) {
    enum Read { Integer, Double, Text, Coins };
    const double inf = std::numeric_limits<double>::infinity();
    // For integers, -2147483648.0 is whole and just within 32 bits, while 2.5 has a fraction and
    // 1e10 is too large. Strings and booleans never stand for a number, not even the string "5".
    // Coins must also not be negative.
    const struct {
        StoredValue held;
        Read read;
        // What the read gives, as text; the fallback is "-7", or for coins "30".
        std::string gives;
        bool refused;
    } cases[] = {
        {5, Integer, "5", false},
        {5.0, Integer, "5", false},
        {-2147483648.0, Integer, "-2147483648", false},
        {2.5, Integer, "-7", true},
        {1e10, Integer, "-7", true},
        {std::nan(""), Integer, "-7", true},
        {std::string("5"), Integer, "-7", true},
        {true, Integer, "-7", true},
        {7, Double, "7", false},
        {-0.25, Double, "-0.25", false},
        {inf, Double, "-7", true},
        {std::nan(""), Double, "-7", true},
        {std::string("0.5"), Double, "-7", true},
        {std::string("12"), Text, "12", false},
        {12, Text, "-7", true},
        {false, Text, "-7", true},
        {12, Coins, "12", false},
        {-1, Coins, "0", true},
        {0.5, Coins, "0", true},
        {std::string("12"), Coins, "0", true},
    };
    m_player.setUser("42");
    for (const auto& [held, read, gives, refused] : cases) {
        SCOPED_TRACE(testing::PrintToString(held) + " read as " + std::to_string(read));
        // Stored under the full key, while the getters below ask for "note" and add the prefix of
        // user 42 themselves.
        writeStored("42_note", held);
        const auto readOnce = [&, read = read] {
            switch (read) {
                case Integer: return std::to_string(m_player.getIntegerForKey("note", -7));
                case Double: return fmt::format("{}", m_player.getDoubleForKey("note", -7));
                case Text: return m_player.getStringForKey("note", "-7");
                case Coins: return std::to_string(m_player.getCoinsForKey("note", 30));
            }
            return std::string();
        };
        EXPECT_EQ(readOnce(), gives);
        // Reading twice and then expecting a single warning shows that the first read already
        // dropped the value.
        EXPECT_EQ(readOnce(), gives);
        if (refused) {
            EXPECT_THAT(takeWarnings(), ElementsAre(testing::StartsWith("The store's 42_note held ")));
            // Refused coins are replaced by a stored 0, so the second read gives 0 again; were the
            // key just erased, it would give the fallback of 30. The other kinds are erased and
            // fall back.
            EXPECT_EQ(store().values().contains("42_note"), read == Coins);
        } else {
            EXPECT_THAT(takeWarnings(), testing::IsEmpty());
        }
    }
    // Coins that were never stored read as the fallback, and reading does not write it.
    store().erase("42_note");
    EXPECT_EQ(m_player.getCoinsForKey("note", 30), 30);
    EXPECT_FALSE(store().values().contains("42_note"));
}

TEST_F(PlayerStoreTest, SettingsAreReadAtStartStoredAtOnceAndSilenceTheirOwnKindOfSound) {
    const TempFolder folder;
    store().open(folder.path());
    // Only music is switched off here. Sound has no stored value and counts as on, so the
    // explosion is heard alone.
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
    // The file may lag behind the values in memory until the pending writes are done.
    store().awaitWrites();
    EXPECT_EQ(decodeStore(*files::readPath(folder.path() / "store.dat")),
              (StoredValues{{"isMusic", true}, {"isSound", false}}));
}

}  // namespace
