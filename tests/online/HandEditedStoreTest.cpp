#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Classes/foundation/economy/Boost.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/online/client/UpdateQueue.h"
#include "Classes/startup/AppDelegate.h"
#include "Classes/startup/LoadingScene.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreFolder.h"
#include "engine/storage/StoreFormat.h"
#include "tests/online/OnlineMapTest.h"

using namespace engine;
using namespace testing;

namespace {

constexpr const char* kRefused = "which the game never writes";
constexpr const char* kPostLevel = "popup_afterlevel.json";
// Stands for the server's balance: in an edit as the row starts, and in what is dropped once the row has been played.
constexpr int kServerBalance = INT_MIN;

// A note of the store, as a hand would edit it. Per-player keys are given without the player's id.
struct Edit {
    std::string key;
    StoredValue value;
    bool perPlayer = true;
};

// A note of the wrong kind is dropped from the store, and the game may write the key again later.
const StoredValue kNotAsEdited = std::string("anything but what was edited");

struct Row {
    const char* name;
    std::vector<Edit> edits;
    // The key that is refused, and what it holds then; none when every edit is believed.
    std::optional<Edit> dropped;
    // What the notes hand out, beside the one coin that every row finds.
    int coins = 0;
    int bombs = 0;
    int fireballs = 0;
    bool showsResult = false;
};

int stockOf(BoostTypes kind) {
    Boost stock(kind);
    stock.Load();
    return stock.GetCount();
}

std::vector<std::string> boostKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().values()) {
        if (key.ends_with("_boost") && key != "armed_boost") keys.push_back(key);
    }
    return keys;
}

// Ann is logged in, has won levels 1 to 3, has no boosts and holds 40 coins on the server. Each row edits her store's
// file by hand, with a valid check sum, and starts the game on it as a launch would.
class HandEditedStore : public OnlineMapTest {
protected:
    HandEditedStore() {
        setOnline(true);
        storeOnDisk();
        addPlayer("Ann Archer", 40);
        logIn();
        grant(3);
        player().flush();
        m_played = store().values();
        EXPECT_THAT(boostKeys(), IsEmpty());
        takeRequests("");
    }

    std::string storedKey(const Edit& edit) const { return edit.perPlayer ? player().getUserKey(edit.key) : edit.key; }

    // An edit of kServerBalance, or a text's "{balance}", stands for the server's balance as it is now.
    void startOn(const std::vector<Edit>& edits) {
        StoredValues values = m_played;
        const int balance = serverPlayer().coins;
        for (const Edit& edit : edits) {
            StoredValue& value = values[storedKey(edit)] = edit.value;
            if (value == StoredValue(kServerBalance)) value = balance;
            if (auto* text = std::get_if<std::string>(&value); text && text->find("{balance}") != text->npos) {
                text->replace(text->find("{balance}"), std::string_view("{balance}").size(), std::to_string(balance));
            }
        }
        ASSERT_NO_FATAL_FAILURE(launchOn(encodeStore(values)));
    }

    // Starts the game on a store's file as a launch with this --player would, and waits until the map stands.
    void launchOn(const std::string& file, const std::string& name = "Ann Archer") {
        const auto folder = m_folder.path() / "edited" / std::to_string(++m_starts);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / StoreFolder::kFileName, std::ios::binary) << file;
        store().keepInMemory();
        ASSERT_TRUE(store().open(folder.string()).opened);
        ASSERT_EQ(encodeStore(store().values()), file);

        startSession(name);
        player().setUser("");
        ASSERT_TRUE(AppDelegate().onLaunch());
        ASSERT_TRUE(waitUntil([] { return director().runningContent<LoadingScene>() != nullptr; }, 2));
        wait(1.5f);
        tap(windowSize().centre());
        ASSERT_TRUE(waitUntil(
            [] { return director().runningContent<LevelsMapLayer>() != nullptr && !director().isChangingScene(); }, 5));
        rest();
        settle();
    }

    StoredValues m_played;
    int m_starts = 0;
};

TEST_F(HandEditedStore, ANoteThatNoGameWritesIsRefusedOnceDroppedAndHandsOutNothing) {
    const std::string inFlight = UpdateQueue::kInFlightKey;
    const std::string result = "unshown_result";
    const std::string sound = R"({"level":3,"score":1000,"stars":2,"first_win":0,"goal_met":1,"goal_amount":3})";
    const Edit armedNothing{"armed_boost", 0, false};
    const Edit noNote{inFlight, std::string()};
    const Edit noResult{result, std::string()};
    const Edit armedGone{"armed_boost", kNotAsEdited, false};
    const Row rows[] = {
        {"a boost of a kind that does not exist", {{"armed_boost", 9999, false}}, armedNothing},
        {"a boost of kind -1", {{"armed_boost", -1, false}}, armedNothing},
        {"a boost of the greatest kind", {{"armed_boost", INT_MAX, false}}, armedNothing},
        {"a boost that no shop sells", {{"armed_boost", 5, false}}, armedNothing},
        {"a boost that is chosen before a level", {{"armed_boost", 7, false}}, armedNothing},
        {"a boost that is chosen before a level, the other", {{"armed_boost", 12, false}}, armedNothing},
        {"a boost of no whole kind", {{"armed_boost", 2.5, false}}, armedGone},
        {"a boost that is a text", {{"armed_boost", std::string("2"), false}}, armedGone},
        {"a boost that is a truth", {{"armed_boost", true, false}}, armedGone},
        {"a purchase whose sums overflow", {{inFlight, std::string("-2147483648 2147483647 -2147483648 15")}}, noNote},
        {"a purchase that carried coins that were never there", {{inFlight, std::string("-10 1000000 0 15")}}, noNote},
        {"a purchase that carried more offline coins than there are",
         {{inFlight, std::string("90 100 10 15")}},
         noNote},
        {"a purchase whose difference is not its price", {{inFlight, std::string("-2147483648 0 10 15")}}, noNote},
        {"a purchase that carried offline coins below 0", {{inFlight, std::string("-15 -5 10 15")}}, noNote},
        {"a purchase of a product that does not exist", {{inFlight, std::string("0 0 10 99")}}, noNote},
        {"a purchase against a balance below 0", {{inFlight, std::string("-10 0 -5 15")}}, noNote},
        {"a purchase note cut short", {{inFlight, std::string("-10 0 50")}}, noNote},
        {"a purchase note with more after it", {{inFlight, std::string("-10 0 50 15 15")}}, noNote},
        {"cotton candy sent against a balance that the server never gave",
         {{inFlight, std::string("-10 0 41 15")}},
         noNote},
        {"more shots sent against a balance that the server never gave",
         {{inFlight, std::string("-15 0 41 14")}},
         noNote},
        {"a life sent against a balance that the server never gave", {{inFlight, std::string("-9 0 41 7")}}, noNote},
        {"a purchase note that is a number", {{inFlight, 15}}, Edit{inFlight, kNotAsEdited}},
        {"a result past the last level", {{result, std::string(R"({"level":9999,"score":1000,"stars":2})")}}, noResult},
        {"a result of no level", {{result, std::string(R"({"level":0,"score":1000,"stars":2})")}}, noResult},
        {"a result with a score below 0", {{result, std::string(R"({"level":3,"score":-5,"stars":2})")}}, noResult},
        {"a result with a score no level gives",
         {{result, std::string(R"({"level":3,"score":2e9,"stars":3})")}},
         noResult},
        {"a result with nine stars", {{result, std::string(R"({"level":3,"score":1000,"stars":9})")}}, noResult},
        {"a result with more dolls left than there are",
         {{result, std::string(R"({"level":3,"score":1000,"stars":2,"goal_amount":3,"dolls_left":-2147483648})")}},
         noResult},
        {"a result that is no record", {{result, std::string("level 3")}}, noResult},
        {"a result of a level that is not reached",
         {{result, std::string(R"({"level":200,"score":1000,"stars":2})")}},
         noResult},
        {"a result of the last level, not reached",
         {{result, std::string(R"({"level":406,"score":1000,"stars":2})")}},
         noResult},
        {"a result of the level to play next",
         {{result, std::string(R"({"level":4,"score":1000,"stars":2})")}},
         noResult},
        {"a result with a score that is a text",
         {{result, std::string(R"({"level":3,"score":"1000","stars":2})")}},
         noResult},
        {"a result with half a star", {{result, std::string(R"({"level":3,"score":1000,"stars":2.5})")}}, noResult},
        {"offline coins below 0", {{"offline_coins", -500}}, Edit{"offline_coins", 0}},
        {"offline coins that are a text", {{"offline_coins", std::string("500")}}, Edit{"offline_coins", 0}},
        {"coins below 0", {{"coins", -500}}, Edit{"coins", kServerBalance}},
        {"coins of -1", {{"coins", -1}}, Edit{"coins", kServerBalance}},
        {"coins that are a text", {{"coins", std::string("30")}}, Edit{"coins", kServerBalance}},
        {"coins that are a truth", {{"coins", true}}, Edit{"coins", kServerBalance}},
        {"coins that are not a number", {{"coins", std::nan("")}}, Edit{"coins", kServerBalance}},
        {"a server's balance that is a truth", {{"server_coins", true}}, Edit{"server_coins", kServerBalance}},
        {"a reset counter that is not a number", {{"resetData", std::nan("")}}, Edit{"resetData", kNotAsEdited}},
        {"a server's balance below 0", {{"server_coins", -5}}, Edit{"server_coins", kServerBalance}},
        {"a prize that the wheel does not have", {{"spin_prize_owed", 99}}, Edit{"spin_prize_owed", 0}},
        {"a prize below 0", {{"spin_prize_owed", -3}}, Edit{"spin_prize_owed", 0}},
        {"a prize that is not whole", {{"spin_prize_owed", 7.9}}, Edit{"spin_prize_owed", kNotAsEdited}},
        {"a prize that is a text", {{"spin_prize_owed", std::string("7")}}, Edit{"spin_prize_owed", kNotAsEdited}},

        // Notes of each kind that a game writes.
        {"an armed fireball", {{"armed_boost", 2, false}}, {}, 0, 0, 1},
        {"an armed boost of a whole kind, as a hand writes numbers", {{"armed_boost", 2.0, false}}, {}, 0, 0, 1},
        // The server's balance has moved since the purchase left, so it was taken.
        {"a purchase that was taken",
         {{"offline_coins", 5}, {"server_coins", 45}, {inFlight, std::string("-5 5 45 15")}},
         {},
         0,
         3},
        // The balance stands where it was sent, so it was not, and the offline coins go up again.
        {"a purchase that was not taken",
         {{"offline_coins", 5}, {"server_coins", kServerBalance}, {inFlight, std::string("-5 5 {balance} 15")}},
         {},
         5},
        {"a result", {{result, sound}}, {}, 0, 0, 0, true},
        {"offline coins", {{"offline_coins", 7}}, {}, 7},
        {"coins, which the server's replace", {{"coins", 25}}, {}},
        {"a server's balance", {{"server_coins", 45}}, {}},
        {"a prize owed", {{"spin_prize_owed", 7}}, {}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int balance = serverPlayer().coins;
        takeWarnings();

        ASSERT_NO_FATAL_FAILURE(startOn(row.edits));
        EXPECT_EQ(rest(), row.showsResult ? kPostLevel : "none");
        EXPECT_GE(wallet().GetCoinsCount(), 0);
        // The next change of coins carries whatever the store still holds up to the server.
        wallet().FoundCoins(1, "test");
        settle();

        std::vector<std::string> refusals = takeWarnings();
        std::erase_if(refusals, [](const std::string& line) { return line.find(kRefused) == std::string::npos; });
        if (row.dropped) {
            const std::string key = storedKey(*row.dropped);
            EXPECT_THAT(refusals, ElementsAre(HasSubstr(key)));
            const auto held = store().values().find(key);
            if (row.dropped->value == kNotAsEdited) {
                if (held != store().values().end()) {
                    EXPECT_NE(held->second, row.edits.front().value);
                }
            } else {
                ASSERT_NE(held, store().values().end());
                const bool toBalance = row.dropped->value == StoredValue(kServerBalance);
                EXPECT_EQ(held->second, toBalance ? StoredValue(serverPlayer().coins) : row.dropped->value);
            }
        } else {
            EXPECT_THAT(refusals, IsEmpty());
        }
        EXPECT_EQ(serverPlayer().coins, balance + row.coins + 1);
        EXPECT_EQ(wallet().GetCoinsCount(), serverPlayer().coins);
        EXPECT_EQ(stockOf(BoostTypes::Bomb), row.bombs);
        EXPECT_EQ(stockOf(BoostTypes::Fireball), row.fireballs);
        for (const BoostTypes kind : {BoostTypes::Sniper, BoostTypes::MagicBubbles, BoostTypes::RainbowBubbles}) {
            EXPECT_EQ(stockOf(kind), 0);
        }
        EXPECT_THAT(boostKeys(), IsSubsetOf({"1_boost", "2_boost", "3_boost"}));
        EXPECT_FALSE(store().values().contains(player().getUserKey("life_level")));
        EXPECT_EQ(LevelsFactory::getInstance()->GetGreatestLevel(), 3);
        EXPECT_LE(LevelsFactory::getInstance()->GetCurrentLevel(), 4);
    }
}

// Stores that real games left behind: in two builds from before these notes were refused, and in this one. A script of
// the development tool played each one and ended the game in the middle of something: a boost armed, a win not yet
// shown, a purchase or found coins whose reply never came, a prize of the wheel not yet handed out. Each logged-in
// player is named after the store's file, and the server knows nothing of the player's levels. A launch on any of them
// refuses nothing and hands out what the game was left owing, once.
TEST_F(HandEditedStore, NothingThatARealGameStoredIsRefused) {
    constexpr int kGuest = -1;
    constexpr const char* kCoinsFound = "boosts.json";
    const struct Real {
        const char* file;
        // The balance that the server holds for the logged-in player, which it kept when the replies were lost.
        int serverCoins;
        const char* popup;
        int coins;
        int bombs;
        int fireballs;
        int snipers;
        int greatestLevel;
    } stores[] = {
        // Played with progress 6: level 7 won, cotton candy bought and armed in level 8, which opened with no map
        // before it, so the coins at the level are found when the map opens.
        {"9f1aaa2-guest_armed", kGuest, kCoinsFound, 25, 2, 0, 0, 7},
        {"eca4959-guest_armed", kGuest, kCoinsFound, 25, 3, 0, 0, 7},
        {"current-guest_armed", kGuest, kCoinsFound, 25, 3, 0, 0, 7},
        // Level 4 won with progress 3; the first build kept the win only once the map showed it.
        {"9f1aaa2-guest_won", kGuest, "none", 30, 0, 0, 0, 3},
        {"eca4959-guest_won", kGuest, kPostLevel, 30, 0, 0, 0, 4},
        {"current-guest_won", kGuest, kPostLevel, 30, 0, 0, 0, 4},
        // Logged in with progress 68: soap bubbles bought and put back, cotton candy bought and armed.
        {"9f1aaa2-logged_in", 34, "none", 34, 2, 0, 3, 68},
        {"eca4959-logged_in", 34, "none", 34, 3, 0, 3, 68},
        {"current-logged_in", 34, "none", 34, 3, 0, 3, 68},
        // The same, and then a dragon bought while the server could not be reached.
        {"9f1aaa2-purchase_lost", 34, "none", 34, 2, 0, 3, 68},
        {"eca4959-purchase_lost", 34, "none", 34, 3, 0, 3, 68},
        {"current-purchase_lost", 34, "none", 34, 3, 0, 3, 68},
        // Logged in with progress 71, level 72 won while the server could not be reached, and the walk finding 5 coins.
        {"9f1aaa2-found_lost", 60, "none", 65, 0, 0, 0, 72},
        {"eca4959-found_lost", 60, "none", 65, 0, 0, 0, 72},
        {"current-found_lost", 60, "none", 65, 0, 0, 0, 72},
        // A guest logs in, and the game ends as the wheel turns towards 3 coins; the first build kept no prize owed.
        {"9f1aaa2-wheel", 60, "none", 60, 0, 0, 0, 4},
        {"eca4959-wheel", 60, "none", 63, 0, 0, 0, 4},
        {"current-wheel", 60, "none", 63, 0, 0, 0, 4},
    };
    for (const Real& real : stores) {
        SCOPED_TRACE(real.file);
        std::string name = real.file;
        std::ranges::replace(name, '-', ' ');
        if (real.serverCoins != kGuest) {
            // The player logged in on this device before, so the device holds a token.
            addPlayer(name, real.serverCoins);
            startSession(name);
            ASSERT_EQ(logIn(), fbEErrorCode::Success);
        }
        std::ifstream in(std::filesystem::path(ZANTOVI_REAL_STORES) / (std::string(real.file) + ".dat"),
                         std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(file.empty());
        takeWarnings();

        ASSERT_NO_FATAL_FAILURE(launchOn(file, name));
        EXPECT_EQ(rest(), real.popup);
        settle();
        EXPECT_THAT(takeWarnings(), Not(Contains(HasSubstr(kRefused))));
        EXPECT_EQ(player().getUser().empty(), real.serverCoins == kGuest);
        EXPECT_EQ(wallet().GetCoinsCount(), real.coins);
        if (real.serverCoins != kGuest) {
            EXPECT_EQ(serverPlayer().coins, real.coins);
        }
        EXPECT_EQ(stockOf(BoostTypes::Bomb), real.bombs);
        EXPECT_EQ(stockOf(BoostTypes::Fireball), real.fireballs);
        EXPECT_EQ(stockOf(BoostTypes::Sniper), real.snipers);
        EXPECT_EQ(LevelsFactory::getInstance()->GetGreatestLevel(), real.greatestLevel);
        // What the game was left owing has been handed out.
        EXPECT_EQ(store().readInt("armed_boost"), 0);
        EXPECT_EQ(player().getIntegerForKey("spin_prize_owed"), 0);
        EXPECT_EQ(player().getStringForKey(UpdateQueue::kInFlightKey), "");
    }
}

}  // namespace
