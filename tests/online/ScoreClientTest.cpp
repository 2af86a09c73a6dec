#include <fmt/core.h>
#include <sys/resource.h>

#include <csignal>

#include "Classes/foundation/economy/Boost.h"
#include "engine/core/Clock.h"
#include "engine/storage/Store.h"
#include "tests/online/OnlineTest.h"
#include "tests/support/RawServer.h"

using namespace engine;
using namespace testing;
using enum ECoinsPurchaseStatus;
using enum fbEErrorCode;

namespace {

// Ann is logged in, and holds 40 coins. The store is on disk.
class ScoreClient : public OnlineTest, public ICoinsCountChanged {
protected:
    ScoreClient() {
        storeOnDisk();
        m_ann = addPlayer("Ann Archer", 40);
        logIn();
        takeRequests("");
        wallet().AddDelegate(this);
    }

    void OnCoinsCountChanged(Wallet*, const int& count) override { m_shownCoins = count; }
    // Three bombs for 10 coins.
    void buy() { wallet().BuyProduct(EPurchaseProduct::Cotton, m_purchases.callback(), "test"); }
    static int bombs() {
        Boost stock(BoostTypes::Bomb);
        stock.Load();
        return stock.GetCount();
    }
    // Asks for the player's data, as the map does when it opens, and lets everything that follows settle.
    void syncWithServer() {
        Answers<buSMyLevelsData> mine;
        client().buGetServersData(mine.callback());
        settle();
    }
    // Syncs, and expects the server and the device to hold these coins.
    void expectDeviceAsServer(int coins) {
        syncWithServer();
        EXPECT_EQ(serverPlayer().coins, coins);
        EXPECT_EQ(wallet().GetCoinsCount(), coins);
    }

    std::string m_ann;
    int m_shownCoins = -1;
    Answers<ECoinsPurchaseStatus> m_purchases;
};

TEST_F(ScoreClient, RequestsHaveTheExactWireFormat) {
    const std::string bob = addPlayer("Bob Baker", 0, {{-1, -1, 0}, {0, 3, 700}, {9, 1, 300}});
    player().setIntegerForKey("offline_coins", 10);
    Answers<buSMyLevelsData> mine;
    Answers<std::vector<buSFriendsLevels>> places;
    Answers<std::vector<buSFriendsScoreForLevel>> scores;
    Answers<unsigned long long> time;
    client().buUpdateServerData({{9, 2, 950}}, 1, 5, {});
    // It carries coins, so it leaves once its note is stored: at the next tick.
    tick();
    client().buGetServersData(mine.callback());
    client().buGetFriendsLevels(places.callback());
    client().buGetFriendsHighScores(9, scores.callback());
    client().buGetServerTime(time.callback());
    settle();

    EXPECT_THAT(takeBodies("velmora"),
                ElementsAre(fmt::format(R"({{"token":"{}","scores":[{{"c":950,"t":2,"l":9}}],"r":"1","c_diff":"15"}})",
                                        ZivarevEvorir::Encrypt(client().fbAccessToken())),
                            fmt::format(R"({{"fbid":"{}"}})", m_ann), "", fmt::format(R"({{"fbid":["{}"]}})", bob),
                            fmt::format(R"({{"level":9,"from":0,"to":20,"friends":["{}","{}"]}})", m_ann, bob)));
    EXPECT_THAT(mine.results, ElementsAre(FieldsAre(ElementsAre(buSLevelData{9, 2, 950}), 1, 55)));
    EXPECT_THAT(places.results, ElementsAre(ElementsAre(FieldsAre(bob, 9))));
    EXPECT_THAT(scores.results, ElementsAre(ElementsAre(FieldsAre(m_ann, "Ann", 950), FieldsAre(bob, "Bob", 300))));
    EXPECT_NEAR(time.results.at(0), clock::nowMilliseconds(), 1000);
}

TEST_F(ScoreClient, WithoutFriendsNoListIsAskedFor) {
    Answers<std::vector<buSFriendsLevels>> places;
    Answers<std::vector<buSFriendsScoreForLevel>> scores;
    client().buGetFriendsLevels(places.callback());
    client().buGetFriendsHighScores(0, scores.callback());
    settle();
    EXPECT_THAT(places.results, ElementsAre(IsEmpty()));
    EXPECT_THAT(scores.results, ElementsAre(IsEmpty()));
    EXPECT_THAT(takeRequests("velmora"), IsEmpty());
}

TEST_F(ScoreClient, WhatIsMistypedInAReplyCountsAsMissing) {
    addPlayer("Bob");
    answerWith("LevelStars", R"({"data":{"r":2,"coin":"9","score":[7,{"l":0,"t":1},{"l":1,"t":2,"c":1e99}]}})");
    answerWith("CurrentLevel", R"({"data":[null,{"fbid":1,"level":1},{"fbid":"2","level":2.9}]})");
    answerWith("HighScores", R"({"data":{"fbid":"2","name":"","score":1}})");
    answerWith("getTime", R"({"time":1748779200000})");
    Answers<buSMyLevelsData> mine;
    Answers<std::vector<buSFriendsLevels>> places;
    Answers<std::vector<buSFriendsScoreForLevel>> scores;
    Answers<unsigned long long> time;
    client().buGetServerTime(time.callback());
    client().buGetFriendsHighScores(0, scores.callback());
    client().buGetFriendsLevels(places.callback());
    client().buGetServersData(mine.callback());
    settle();
    EXPECT_THAT(mine.results, ElementsAre(FieldsAre(ElementsAre(buSLevelData{1, 2, INT_MAX}), 2, std::nullopt)));
    EXPECT_THAT(places.results, ElementsAre(ElementsAre(FieldsAre("2", 2))));
    EXPECT_THAT(scores.results, ElementsAre(IsEmpty()));
    EXPECT_THAT(time.results, ElementsAre(0u));
}

TEST_F(ScoreClient, OverlappingUpdatesCountEachCoinOnce) {
    holdReplies();
    wallet().FoundCoins(5, "test");
    wait(1);
    wallet().FoundCoins(3, "test");
    buy();
    EXPECT_EQ(m_shownCoins, 48);
    releaseReplies();
    settle();

    EXPECT_THAT(takeBodies("updateUser"), ElementsAre(HasSubstr(R"("c_diff":"5")"), HasSubstr(R"("c_diff":"3")"),
                                                      HasSubstr(R"("c_diff":"-10")")));
    EXPECT_EQ(serverPlayer().coins, 38);
    EXPECT_EQ(m_shownCoins, 38);
    EXPECT_EQ(bombs(), 3);
}

TEST_F(ScoreClient, CoinsOutlastEveryKindOfFailureAndGoUpWithTheNextPurchase) {
    const std::string failures[] = {
        "", "\x01garbage", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n{\"fbid\":\"" + m_ann + "\",\"coins\":0}",
        RawServer::reply(200, ""), RawServer::reply(200, R"({"fbid":")" + m_ann + R"(","legal":true})")};
    for (const std::string& bytes : failures) {
        const RawServer broken([&](const std::string&) { return bytes; });
        OnlineSettings::get().scoreServerUrl = broken.url();
        wallet().FoundCoins(2, "test");
        buy();
        settle();
    }
    EXPECT_THAT(m_purchases.results, AllOf(SizeIs(5), Each(NoInternetConnection)));
    EXPECT_EQ(m_shownCoins, 50);
    EXPECT_EQ(bombs(), 0);

    // The stored part stays at 40, and the listeners must hear of the purchase all the same.
    OnlineSettings::get().scoreServerUrl = m_listener->url();
    buy();
    settle();
    EXPECT_EQ(m_purchases.results.back(), Bought);
    EXPECT_EQ(m_shownCoins, 40);
    EXPECT_EQ(serverPlayer().coins, 40);
}

TEST_F(ScoreClient, APurchaseIsRefusedByTheServerAndFailsOffline) {
    // Another device has spent most of the coins.
    addPlayer("Ann Archer", -37);
    player().setIntegerForKey("offline_coins", 4);
    buy();
    settle();
    EXPECT_EQ(m_shownCoins, 7) << "the offline coins were not taken, and stay";
    EXPECT_EQ(serverPlayer().coins, 3);

    wallet().FoundCoins(20, "test");
    settle();
    takeRequests("");
    setOnline(false);
    buy();
    settle();
    EXPECT_THAT(takeRequests(""), IsEmpty());
    EXPECT_THAT(m_purchases.results, ElementsAre(NotEnoughCoins, NoInternetConnection));
    EXPECT_EQ(wallet().GetCoinsCount(), 27);
    EXPECT_EQ(bombs(), 0);
}

TEST_F(OnlineTest, AGuestSendsNothingToTheScoreServer) {
    Answers<buUpdateData> update;
    Answers<buSMyLevelsData> mine;
    client().buUpdateServerData({{0, 1, 1}}, 0, 0, update.callback());
    client().buGetServersData(mine.callback());
    EXPECT_THAT(update.codes, ElementsAre(Failure));
    EXPECT_THAT(mine.codes, ElementsAre(Failure));
    settle();
    EXPECT_THAT(takeRequests(""), IsEmpty());
}

}  // namespace

// The game ends while the server weighs a purchase that carries offline coins: after the server has taken it, or
// before the request arrived. The next launch settles it by the server's balance, once.
TEST_F(ScoreClient, APurchaseWhoseReplyNeverCameIsSettledByTheBalanceOnce) {
    const struct {
        const char* name;
        EPurchaseProduct product;
        bool reachesServer;
        int coins;
        int bought;
    } cases[] = {
        {"bombs taken", EPurchaseProduct::Cotton, true, 35, 3},
        {"bombs never sent", EPurchaseProduct::Cotton, false, 45, 0},
        // The shots were for a level that is gone, so the price comes back.
        {"shots taken", EPurchaseProduct::OutOf, true, 45, 0},
    };
    int startingBombs = 0;
    for (const auto& [name, product, reachesServer, coins, bought] : cases) {
        SCOPED_TRACE(name);
        const int serverBefore = serverPlayer().coins;
        player().setIntegerForKey("offline_coins", 5);
        player().flush();
        if (reachesServer) {
            loseReplies("updateUser");
        } else {
            answerWith("updateUser", "");
        }
        wallet().BuyProduct(product, m_purchases.callback(), "test");
        settle();
        answerNormally();
        EXPECT_EQ(m_purchases.results.back(), NoInternetConnection);

        restartAfterAKill("Ann Archer");
        takeRequests("");
        syncWithServer();
        EXPECT_EQ(wallet().GetCoinsCount() - serverBefore, coins - 40);
        EXPECT_EQ(bombs(), startingBombs + bought);
        // Nothing is handed out twice, and the offline coins go up once.
        Answers<buSMyLevelsData> mine;
        client().buGetServersData(mine.callback());
        wallet().FoundCoins(1, "test");
        settle();
        EXPECT_EQ(serverPlayer().coins, serverBefore + coins - 40 + 1);
        EXPECT_EQ(wallet().GetCoinsCount(), serverPlayer().coins);
        EXPECT_EQ(bombs(), startingBombs + bought);
        startingBombs = bombs();
        EXPECT_THAT(takeBodies("updateUser"), Contains(HasSubstr(R"("c_diff":"0")")));
    }
}

// A reply lost while the game goes on leaves the same doubt, which the next change of coins settles first.
TEST_F(ScoreClient, ACoinUpdateAfterALostReplyFirstLearnsWhetherItWasTaken) {
    loseReplies("updateUser");
    wallet().FoundCoins(5, "test");
    settle();
    answerNormally();
    EXPECT_EQ(serverPlayer().coins, 45);
    EXPECT_EQ(m_shownCoins, 45);

    buy();
    settle();
    EXPECT_THAT(takeBodies("updateUser"), ElementsAre(HasSubstr(R"("c_diff":"5")"), HasSubstr(R"("c_diff":"0")"),
                                                      HasSubstr(R"("c_diff":"-10")")));
    EXPECT_THAT(m_purchases.results, ElementsAre(Bought));
    EXPECT_EQ(serverPlayer().coins, 35);
    EXPECT_EQ(m_shownCoins, 35);
    EXPECT_EQ(bombs(), 3);

    // While the server cannot be asked, nothing that would carry coins leaves.
    loseReplies("updateUser");
    wallet().FoundCoins(2, "test");
    settle();
    answerWith("updateUser", "");
    buy();
    settle();
    answerNormally();
    EXPECT_EQ(m_purchases.results.back(), NoInternetConnection);
    EXPECT_EQ(serverPlayer().coins, 37);
    EXPECT_EQ(bombs(), 3);
    buy();
    settle();
    EXPECT_EQ(m_purchases.results.back(), Bought);
    EXPECT_EQ(serverPlayer().coins, 27);
    EXPECT_EQ(m_shownCoins, 27);
    EXPECT_EQ(bombs(), 6);
}

// Answers that come while a purchase's reply is lost, to an update that carries no coins or to a new login, move the
// coins shown but not the balance that the purchase was sent against: the purchase is settled by it, and its note is
// believed.
TEST_F(ScoreClient, ANoteKeepsTheBalanceItWasSentAgainstUntilItIsSettled) {
    loseReplies("updateUser");
    buy();
    settle();
    answerNormally();
    ASSERT_EQ(serverPlayer().coins, 30);
    client().buUpdateServerData({{3, 2, 950}}, 0, 0, {});
    settle();
    ASSERT_EQ(logIn(), Success);
    EXPECT_EQ(m_shownCoins, 30);
    EXPECT_EQ(bombs(), 0);

    restartAfterAKill("Ann Archer");
    expectDeviceAsServer(30);
    EXPECT_EQ(bombs(), 3);
    EXPECT_THAT(takeWarnings(), Not(Contains(HasSubstr("which the game never writes"))));
}

// Coins found within a change of the store, such as a prize and the end of its debt, leave only once that change is
// stored: a game ended in between would otherwise find the offline coins that had been sent still waiting to be sent.
TEST_F(ScoreClient, CoinsFoundWithinOneChangeOfTheStoreLeaveOnlyOnceItIsStored) {
    player().setIntegerForKey("offline_coins", 3);
    player().flush();
    {
        Store::Batch together(store());
        wallet().FoundCoins(5, "test");
        settle();
        EXPECT_THAT(takeRequests("updateUser"), IsEmpty());
        EXPECT_EQ(serverPlayer().coins, 40);
    }
    settle();
    EXPECT_THAT(takeBodies("updateUser"), ElementsAre(HasSubstr(R"("c_diff":"8")")));
    EXPECT_EQ(serverPlayer().coins, 48);
    EXPECT_EQ(m_shownCoins, 48);
}

// The coins shown can come from an answer older than the last update's, such as the map's sync. Whether a purchase
// whose reply never came was taken is judged by the balance that the server last gave, not by them.
TEST_F(ScoreClient, APurchaseThatNeverReachedTheServerIsNotTakenForPaidWhateverTheCoinsShown) {
    wallet().SetCoinsCount(25);
    answerWith("updateUser", "");
    buy();
    settle();
    answerNormally();
    EXPECT_EQ(m_purchases.results.back(), NoInternetConnection);

    restartAfterAKill("Ann Archer");
    expectDeviceAsServer(40);
    EXPECT_EQ(bombs(), 0);
}

namespace {

// While one lives, no file of the process grows beyond a byte, as on a full disk: every save of the store fails.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{1, m_usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_usual); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_usual{};
};

// The store cannot save. What carries coins does not leave: the player is told why, nothing is charged or paid, and
// whether the game is killed then or the disk frees up, the coins on the device come to the server's, counted once.
class UnsavedScoreClient : public ScoreClient {
protected:
    UnsavedScoreClient() {
        store().setFailureHandler([this](const std::string& reason) { m_told.push_back(reason); });
    }
    ~UnsavedScoreClient() override { store().setFailureHandler({}); }

    std::vector<std::string> m_told;
};

TEST_F(UnsavedScoreClient, APurchaseOrFoundCoinsThatCannotBeNotedAreNotSent) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "the disk frees up");
        const int serverBefore = serverPlayer().coins;
        m_told.clear();
        {
            const FullDisk full;
            buy();
            wallet().FoundCoins(5, "test");
            settle();
        }
        EXPECT_EQ(m_purchases.results.back(), Unsaved);
        EXPECT_THAT(takeRequests("updateUser"), IsEmpty());
        EXPECT_EQ(serverPlayer().coins, serverBefore);
        EXPECT_EQ(bombs(), 0);
        EXPECT_EQ(player().getStringForKey("coins_in_flight"), "");
        EXPECT_THAT(m_told, AllOf(SizeIs(Ge(2)), Each(Eq("File too large"))))
            << "told when saving began to fail, and at each refusal";
        EXPECT_EQ(m_shownCoins, serverBefore + 5) << "the coins found wait on the device";
        if (killed) {
            restartAfterAKill("Ann Archer");
            expectDeviceAsServer(serverBefore);
        } else {
            // The next change of coins that the store can note carries them up.
            wallet().FoundCoins(1, "test");
            settle();
            expectDeviceAsServer(serverBefore + 6);
        }
    }
    takeWarnings();
}

// The note was stored and the request left, but the disk filled before its reply could be stored. The game goes on
// by the reply; the next start finds the note, and settles it by the balance once. Coins found meanwhile wait on the
// device, and go up once.
TEST_F(UnsavedScoreClient, ARequestNotedBeforeTheDiskFilledIsSettledOnceByTheNextStart) {
    holdReplies();
    buy();
    wallet().FoundCoins(5, "test");
    tick(2);
    {
        const FullDisk full;
        releaseReplies();
        settle();
    }
    EXPECT_EQ(m_purchases.results.back(), Bought);
    EXPECT_EQ(bombs(), 3);
    EXPECT_EQ(serverPlayer().coins, 30);
    EXPECT_EQ(m_shownCoins, 35);

    restartAfterAKill("Ann Archer");
    syncWithServer();
    EXPECT_EQ(bombs(), 3);
    EXPECT_EQ(serverPlayer().coins, 30);
    EXPECT_EQ(wallet().GetCoinsCount(), 35);
    wallet().FoundCoins(1, "test");
    settle();
    expectDeviceAsServer(36);
    restartAfterAKill("Ann Archer");
    expectDeviceAsServer(36);
    EXPECT_EQ(bombs(), 3) << "handed out once";
    takeWarnings();
}

}  // namespace
