/*
 * Buys products and finds coins through the one Wallet, as a guest and as a logged-in player, and
 * compares the coins, the boosts in stock, the status answered and the calls to the host. The
 * fixture listens to the wallet itself and collects the totals it hears and the answers to
 * purchases. A guest's purchase is settled within the call, while a logged-in player's waits for
 * the server's reply and a tick. Further tests store impossible coin counts, and look at the
 * store's file in the middle of a purchase.
 */
#include "Classes/foundation/economy/Wallet.h"

#include <cmath>
#include <filesystem>

#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/SocialHost.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreFolder.h"
#include "tests/support/CannedServer.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using enum ECoinsPurchaseStatus;

namespace {

class WalletTest : public GameTest, public ICoinsCountChanged {
protected:
    WalletTest() { m_wallet.AddDelegate(this); }

    void OnCoinsCountChanged(Wallet*, const int& count) override { m_heard.push_back(count); }

    // Writes the state of a logged-in player directly, without a login through the client. From
    // then on the wallet's keys carry the prefix "42_".
    void logIn() {
        FBUserDefault::getInstance()->setUser("42");
        store().writeText("last_logged_user", "42");
        OnlineSettings::get().cipherKey = "0123456789abcdef";
        m_host.answer(host_social::kGetAccessToken, "token");
    }

    // The answer may come after this returns, so it is collected in m_answers and not handed back.
    void buy(EPurchaseProduct product) {
        m_wallet.BuyProduct(
            product, [this](ECoinsPurchaseStatus status) { m_answers.push_back(status); }, "test");
    }

    // Loads a fresh Boost, so the count is what was stored and not what some living object
    // remembers.
    static int stockOf(BoostTypes type) {
        Boost boost(type);
        boost.Load();
        return boost.GetCount();
    }

    Wallet& m_wallet = *Wallet::getInstance();
    CannedServer m_server;
    std::vector<int> m_heard;
    std::vector<ECoinsPurchaseStatus> m_answers;
};

// Each case starts with exactly the price, so ending at 0 shows both that the price is right and
// that having just enough suffices. Products that bring no boost name type 0 with amount 0, whose
// stock must stay empty. The last product is bought twice: its stock grows from 3 to 6, while the
// report names 3 both times.
TEST_F(WalletTest, AGuestPaysThePriceGetsTheContentAndIsReported) {
    const struct {
        int product;
        int price;
        int boost;
        int amount;
        const char* report;
    } cases[] = {{0, 8, 0, 0, "'extra_time', 1"}, {1, 8, 0, 0, "'extra_shots', 1"}, {3, 14, 7, 1, "'magics', 1"},
                 {4, 16, 3, 3, "'sniper', 3"},    {5, 12, 2, 1, "'fireball', 1"},   {6, 12, 12, 1, "'multicolors', 1"},
                 {7, 9, 0, 0, "'full_lives'"},    {14, 15, 0, 0, "'out_of'"},       {15, 10, 1, 3, "'bomb', 3"},
                 {15, 10, 1, 6, "'bomb', 3"}};
    for (const auto& [product, price, boost, amount, report] : cases) {
        SCOPED_TRACE(product);
        m_wallet.SetCoinsCount(price);
        buy(EPurchaseProduct(product));
        // Emptied for the next case, as is the host's record below.
        EXPECT_THAT(std::exchange(m_answers, {}), ElementsAre(Bought));
        EXPECT_EQ(m_wallet.GetCoinsCount(), 0);
        EXPECT_EQ(stockOf(BoostTypes(boost)), amount);
        EXPECT_THAT(m_host.take(), ElementsAre("trackEvent('boosts', 'purchase_1', " + std::string(report) + ")"));
    }
    EXPECT_EQ(store().readDouble("life_level"), 100);
}

// 30 is the count before anything is stored. With 11 coins the Fireball, at 12, is one coin out of
// reach. Neither purchase changes the coins, so the listener hears just the 11 that was set.
TEST_F(WalletTest, TooFewCoinsBuyNothingAndAnUnknownProductIsFreeAndEmpty) {
    EXPECT_EQ(m_wallet.GetCoinsCount(), 30);
    m_wallet.SetCoinsCount(11);
    buy(EPurchaseProduct::Fireball);
    buy(EPurchaseProduct(2));
    EXPECT_THAT(m_answers, ElementsAre(NotEnoughCoins, Bought));
    EXPECT_THAT(m_heard, ElementsAre(11));
    EXPECT_EQ(stockOf(BoostTypes::Fireball), 0);
    EXPECT_THAT(m_host.take(), IsEmpty());
}

TEST_F(WalletTest, ListenersAlwaysHearTheTotalWithTheOfflineCoins) {
    // The fixture's constructor has already added this listener. It still hears each change once,
    // and a single removal takes it off.
    m_wallet.AddDelegate(this);
    m_wallet.FoundCoins(5, "test");
    logIn();
    m_server.answer("");
    m_wallet.FoundCoins(7, "test");
    m_wallet.SetCoinsCount(0);
    // 30 + 5 = 35 as a guest. Once logged in, 7 found coins wait as offline coins and the total is
    // 35 + 7 = 42. Setting the coins to 0 leaves those 7, so 7 is heard.
    EXPECT_THAT(m_heard, ElementsAre(35, 42, 7));
    EXPECT_EQ(store().readInt("42_offline_coins"), 7);

    EXPECT_TRUE(m_wallet.RemoveDelegate(this));
    EXPECT_FALSE(m_wallet.RemoveDelegate(this));
    // The 7 offline coins are still there, so the total has to stop at INT_MAX instead of
    // overflowing.
    m_wallet.SetCoinsCount(INT_MAX);
    EXPECT_EQ(m_wallet.GetCoinsCount(), INT_MAX);
}

// No game stores coins below 0, nor coins that are not a whole number, nor offline coins for a guest, whose found coins
// are settled at once. Such a note is refused once, naming its key, and counts as 0; the greatest counts are believed,
// and their sum does not overflow.
TEST_F(WalletTest, AGuestsCoinsThatNoGameStoresAreRefusedAndNeverShown) {
    const struct {
        StoredValue coins;
        StoredValue offline;
        int shown;
        std::vector<std::string> refused;
    } cases[] = {{-500, 0, 0, {"coins"}},
                 {-1, 0, 0, {"coins"}},
                 {std::string("text"), 0, 0, {"coins"}},
                 {true, 0, 0, {"coins"}},
                 {2.5, 0, 0, {"coins"}},
                 {std::nan(""), 0, 0, {"coins"}},
                 {1e300, 0, 0, {"coins"}},
                 {30, -500, 30, {"offline_coins"}},
                 {30, 1'000'000, 30, {"offline_coins"}},
                 {30, std::string("7"), 30, {"offline_coins"}},
                 {INT_MIN, INT_MIN, 0, {"coins", "offline_coins"}},
                 {INT_MAX, 0, INT_MAX, {}},
                 {45.0, 0, 45, {}}};
    for (const auto& [coins, offline, shown, refused] : cases) {
        SCOPED_TRACE(testing::PrintToString(coins) + " " + testing::PrintToString(offline));
        // Written past the wallet, as a damaged or altered store would hold it.
        writeStored("coins", coins);
        writeStored("offline_coins", offline);
        EXPECT_EQ(m_wallet.GetCoinsCount(), shown);
        // The second reading must find the value already replaced, or it would warn again and
        // break the exact match of warnings below.
        EXPECT_EQ(m_wallet.GetCoinsCount(), shown);
        std::vector<testing::Matcher<std::string>> refusals;
        for (const std::string& key : refused) {
            refusals.push_back(testing::StartsWith("The store's " + key + " held"));
            // The fallback of -1 tells a stored 0 from a key that is missing.
            EXPECT_EQ(store().readInt(key, -1), 0);
        }
        EXPECT_THAT(takeWarnings(), testing::UnorderedElementsAreArray(refusals));
    }
}

// Offline coins that a guest's game never wrote are not counted again by each purchase.
TEST_F(WalletTest, AGuestsPurchaseTakesItsPriceFromTheCoinsAloneAndRefusesOfflineCoins) {
    store().writeInt("coins", 30);
    store().writeInt("offline_coins", 1'000'000);
    buy(EPurchaseProduct::Cotton);
    EXPECT_THAT(m_answers, ElementsAre(Bought));
    EXPECT_EQ(m_wallet.GetCoinsCount(), 20);
    EXPECT_EQ(store().readInt("coins"), 20);
    EXPECT_EQ(store().readInt("offline_coins"), 0);
    EXPECT_THAT(takeWarnings(), ElementsAre(testing::StartsWith("The store's offline_coins held 1000000")));
}

TEST_F(WalletTest, ALoggedInPlayerGetsNothingWithoutTheServersConsent) {
    logIn();
    // Without a connection the answer comes at once and no request is sent.
    buy(EPurchaseProduct::Cotton);
    EXPECT_THAT(m_answers, ElementsAre(NoInternetConnection));
    EXPECT_FALSE(logged("Send Http"));

    m_host.answer(host_activity::kHasInternetConnection, true);
    // The cases build on one another. The reply's coins are taken over even when the purchase is
    // refused, and the empty reply leaves the 15 coins and 3 bombs of the case before it.
    const struct {
        const char* reply;
        ECoinsPurchaseStatus status;
        int coins;
        int stock;
    } cases[] = {{R"({"fbid":"42","coins":25,"legal":false})", NotEnoughCoins, 25, 0},
                 {R"({"fbid":"42","coins":15,"legal":true})", Bought, 15, 3},
                 // Whether the server took it stays open, and comes out before the next change of coins.
                 {"", NoInternetConnection, 15, 3}};
    for (const auto& [reply, status, coins, stock] : cases) {
        SCOPED_TRACE(reply);
        m_answers.clear();
        m_server.answer(reply);
        buy(EPurchaseProduct::Cotton);
        // Nothing may be answered before the reply is in and a tick has delivered it.
        EXPECT_THAT(m_answers, IsEmpty());
        http().waitUntilIdle();
        tick();
        EXPECT_THAT(m_answers, ElementsAre(status));
        EXPECT_EQ(m_wallet.GetCoinsCount(), coins);
        EXPECT_EQ(stockOf(BoostTypes::Bomb), stock);
    }
}

// The process may end between any two stores.
TEST_F(WalletTest, AGuestsPurchaseIsStoredWithItsPriceOrNotAtAll) {
    const TempFolder folder;
    ASSERT_TRUE(store().open(folder.path()).opened);
    // Opens a copy of the store's file as a second store, which shows what the game would find if
    // the process ended at this moment. No file yet means nothing was stored, hence the starting
    // 30 coins and no boost.
    const auto storedNow = [&] {
        const auto copy = folder.path() / "copy";
        std::filesystem::create_directories(copy);
        if (!std::filesystem::exists(folder.path() / StoreFolder::kFileName)) return std::pair(30, false);
        std::filesystem::copy_file(folder.path() / StoreFolder::kFileName, copy / StoreFolder::kFileName,
                                   std::filesystem::copy_options::overwrite_existing);
        Store other;
        other.open(copy);
        return std::pair(other.readInt("coins", 30), !other.readText("1_boost").empty());
    };
    // The purchase is reported after the goods are handed out and before the coins are taken.
    std::vector<std::pair<int, bool>> seen;
    // The host calls this from within the purchase, so storedNow() looks at the file between its
    // two halves.
    engine::host().defineVoid(host_analytics::kTrackEventWithValue,
                              [&](const HostArguments&) { seen.push_back(storedNow()); });
    buy(EPurchaseProduct::Cotton);
    EXPECT_THAT(m_answers, ElementsAre(Bought));
    EXPECT_THAT(seen, ElementsAre(std::pair(30, false)));
    // The file is written in the background, so a copy taken earlier could miss the purchase.
    // Afterwards it must hold both halves: 30 - 10 = 20 coins and the boost.
    store().awaitWrites();
    EXPECT_EQ(storedNow(), std::pair(20, true));
    EXPECT_EQ(stockOf(BoostTypes::Bomb), 3);
}

}  // namespace
