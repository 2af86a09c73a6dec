/*
 * Drives logins through the client against the in-process server and checks where accounts, tokens
 * and coins end up. A login needs the host's dialog, the server's login reply and an updateUser
 * reply with the coins, and a failure on the way must leave the guest untouched. Sessions are
 * restarted over the same data folder to show what outlasts a restart. The last tests keep the
 * host's dialogs open and end them through the Java callbacks.
 */
#include <thread>

#include "Classes/online/SocialHost.h"
#include "engine/scene/Layer.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"
#include "tests/online/OnlineTest.h"

using namespace engine;
using namespace testing;
using enum fbEErrorCode;

namespace {

class Login : public OnlineTest {
protected:
    static int covers() { return static_cast<int>(allOf<ColorLayer>(*director().runningScene()).size()); }
    static bool takesInput() { return director().input().isEnabled(); }
    static void succeedFromAnotherThread() {
        std::thread(Java_velmora_bubble_Facebook_callBackFBLoginSuccess, nullptr, nullptr).join();
    }
};

TEST_F(Login, ANewAccountGetsTheGuestsCoinsAndThirtyMoreOnce) {
    wallet().SetCoinsCount(47);
    ASSERT_EQ(logIn(), Success);
    EXPECT_NE(player().getUser(), "");
    // The guest's 47 coins plus the prize of 30. The second login below finds the account known
    // and must leave 77.
    EXPECT_EQ(wallet().GetCoinsCount(), 77);
    EXPECT_EQ(serverPlayer().coins, 77);
    EXPECT_TRUE(logged("New user give him prize!"));

    const std::string firstToken = client().fbAccessToken();
    client().fbLogout({});
    EXPECT_FALSE(client().IsLoggedIn());
    ASSERT_EQ(logIn(), Success);
    EXPECT_NE(client().fbAccessToken(), firstToken);
    EXPECT_EQ(wallet().GetCoinsCount(), 77);
}

TEST_F(Login, OfflineCoinsStayWithThePlayerWhoFoundThem) {
    const std::string ann = addPlayer("Ann Archer", 100);
    const std::string bob = addPlayer("Bob", 200);
    logIn();
    // The upload of the 7 coins gets an empty reply without reaching the backend, so the server
    // still has 100 and the 7 exist on this device alone.
    answerWith("updateUser", "");
    wallet().FoundCoins(7, "test");
    settle();
    answerNormally();

    // startSession does not clear the current user as relaunch does, so Ann is still the player
    // when Bob's name comes into use.
    startSession("Bob");
    EXPECT_FALSE(client().IsLoggedIn()) << "the kept login is Ann's";
    logIn();
    EXPECT_EQ(wallet().GetCoinsCount(), 200);
    EXPECT_EQ(serverPlayer(bob).coins, 200);

    startSession("Ann Archer");
    logIn();
    EXPECT_EQ(wallet().GetCoinsCount(), 107);
    wallet().FoundCoins(1, "test");
    settle();
    // 100 on the server, 7 found offline and 1 now: the earlier coins have gone up as well.
    EXPECT_EQ(serverPlayer(ann).coins, 108);
}

// A name that has not logged in here starts as the device's guest, and keeps its own login once it has.
TEST_F(Login, EachNameStartsOnItsOwnAccountOrAsTheGuest) {
    relaunch("Bob");
    EXPECT_FALSE(client().IsLoggedIn());
    ASSERT_EQ(logIn(), Success);
    const std::string bob = player().getUser();

    relaunch("Ann Archer");
    EXPECT_FALSE(client().IsLoggedIn());
    EXPECT_EQ(player().getUser(), "") << "not Bob's account";
    EXPECT_EQ(wallet().GetCoinsCount(), 30);
    ASSERT_EQ(logIn(), Success);
    const std::string ann = player().getUser();
    EXPECT_NE(ann, bob);
    wallet().BuyProduct(EPurchaseProduct::Cotton, {}, "test");
    settle();

    // Each account began with the guest's 30 and the prize of 30. Ann paid 10 of her 60 for the
    // Cotton, hence 50.
    for (const auto& [name, id, coins] : {std::tuple("Bob", bob, 60), std::tuple("Ann Archer", ann, 50)}) {
        relaunch(name);
        EXPECT_TRUE(client().IsLoggedIn()) << name;
        EXPECT_EQ(player().getUser(), id);
        EXPECT_EQ(wallet().GetCoinsCount(), coins);
        wallet().FoundCoins(1, "test");
        settle();
        EXPECT_EQ(serverPlayer(id).coins, coins + 1) << "the token is the account's own";
    }

    // After a logout the name stays on its account, with the login offered.
    client().fbLogout({});
    relaunch("Ann Archer");
    EXPECT_FALSE(client().IsLoggedIn());
    EXPECT_EQ(player().getUser(), ann);
    relaunch("Bob");
    EXPECT_TRUE(client().IsLoggedIn());
}

TEST_F(Login, TheShownCoinsAreThoseOfThePlayerSwitchedTo) {
    struct : ICoinsCountChanged {
        void OnCoinsCountChanged(Wallet*, const int& count) override { heard.push_back(count); }
        std::vector<int> heard;
    } counter;
    const std::string ann = addPlayer("Ann Archer", 45);
    // The local copy matches the server's 45, so no correction from the server is needed, and the
    // switch away from the guest's 65 must itself tell the delegate.
    store().writeInt(ann + "_coins", 45);
    wallet().SetCoinsCount(65);
    wallet().AddDelegate(&counter);
    ASSERT_EQ(logIn(), Success);
    EXPECT_EQ(wallet().GetCoinsCount(), 45);
    ASSERT_THAT(counter.heard, Not(IsEmpty()));
    EXPECT_EQ(counter.heard.back(), 45);
}

TEST_F(Login, AFailedOrMalformedStepLeavesTheGuestAsBefore) {
    // The updateUser bodies that parse are refused for missing fields, a number as fbid, text as
    // coins, a negative count, or an error key beside otherwise valid fields, even when that key
    // is null.
    const std::pair<const char*, const char*> replies[] = {
        {"login", ""},
        {"login", R"({"access_token":5})"},
        {"updateUser", ""},
        {"updateUser", "{}"},
        {"updateUser", "<html>"},
        {"updateUser", R"({"fbid":"7"})"},
        {"updateUser", R"({"fbid":7,"coins":0})"},
        {"updateUser", R"({"fbid":"7","coins":"0"})"},
        {"updateUser", R"({"fbid":"7","coins":-1})"},
        {"updateUser", R"({"fbid":"7","coins":0,"error":null})"},
    };
    for (const auto& [step, body] : replies) {
        SCOPED_TRACE(body);
        // Forged replies stay until cleared, so without this the failing login reply would stop
        // the later cases before they reach updateUser.
        answerNormally();
        answerWith(step, body);
        EXPECT_EQ(logIn(), Failure);
        EXPECT_FALSE(client().IsLoggedIn());
        EXPECT_EQ(player().getUser() + store().readText("last_logged_user"), "");
        EXPECT_EQ(wallet().GetCoinsCount(), 30);
        EXPECT_TRUE(takesInput());
    }
    // From here the server is gone, and further down the host has no login method either. Neither
    // may leave a cover or a locked screen behind.
    m_listener.reset();
    EXPECT_EQ(logIn(), Failure);
    m_host.take();
    host().undefine(host_social::kLogin);
    EXPECT_EQ(logIn(), Failure);
    EXPECT_TRUE(takesInput());
    EXPECT_EQ(covers(), 0);
}

TEST_F(Login, TheLoginSurvivesARestartInFilesOnlyItsOwnerCanRead) {
    namespace fs = std::filesystem;
    logIn();
    const std::string token = client().fbAccessToken();
    startSession("Ann Archer");
    EXPECT_EQ(client().fbAccessToken(), token);

    int files = 0;
    // Credential writes may still be under way, so the folder is listed only after this wait.
    credentials::awaitWrites();
    for (const auto& file : fs::directory_iterator(m_folder.path() / "credentials")) {
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
        ++files;
    }
    EXPECT_EQ(files, 2);
    for (const auto& [key, value] : store().values()) EXPECT_THAT(store().readText(key), Not(HasSubstr(token)));

    // After a logout the last accepted token still carries the player's coins up.
    client().fbLogout({});
    startSession("Ann Archer");
    EXPECT_FALSE(client().IsLoggedIn());
    wallet().FoundCoins(5, "test");
    settle();
    EXPECT_EQ(serverPlayer().coins, 65);
}

TEST_F(Login, TheCoverStaysWhileTheDialogIsOpenEvenAcrossScenes) {
    m_host.answer(host_social::kLogin);
    Answers<fbEErrorCode> replaced;
    Answers<fbEErrorCode> latest;
    client().fbLogin(kLoginPermissions, replaced.callback());
    client().fbLogin(kLoginPermissions, latest.callback());
    // Enabling the scene from elsewhere must not lift the cover of an open dialog, and the two
    // logins share one cover.
    client().SetRunningSceneEnabled(true);
    settle();
    EXPECT_EQ(covers(), 1);
    EXPECT_FALSE(takesInput());

    show();
    succeedFromAnotherThread();
    tick();
    EXPECT_TRUE(takesInput());
    EXPECT_THAT(replaced.results, IsEmpty());
    EXPECT_THAT(latest.results, ElementsAre(Success));

    // The replaced login's result answers nobody, and a callback may start the next login.
    succeedFromAnotherThread();
    client().fbLogin("", [&](fbEErrorCode) { client().fbLogin("", latest.callback()); });
    // The first failure runs the callback that opens the second dialog. The second failure reaches
    // latest, which therefore hears Failure once.
    for (int dialog = 0; dialog < 2; ++dialog) {
        settle();
        EXPECT_EQ(covers(), 1);
        Java_velmora_bubble_Facebook_callBackFBLoginFail(nullptr, nullptr);
    }
    settle();
    EXPECT_THAT(latest.results, ElementsAre(Success, Failure));
    EXPECT_EQ(covers(), 0);
}

TEST_F(Login, TheOtherDialogsHandTheHostItsTexts) {
    m_host.take();
    m_host.answer(host_social::kSendRequest);
    // The trailing comma gives an empty third id, which is kept.
    m_host.answer(host_social::kGetOpenedRequestIds, "5,6,");
    Answers<fbSSendRequest> sent;
    Answers<fbEErrorCode> shared;
    client().fbSendRequestToFriends("T", "M", "D", fbERequestType::AskFor, "O", fbERequestFilter::AppNonUsers,
                                    {{"1"}, {"2"}}, {}, sent.callback());
    client().fbShare("T", "M", "P", {"space", "share", "score"});
    client().fbOpenShareDialog("1", "2", "3", "4", "5", shared.callback());
    client().fbInviteFriends("T", "M", sent.callback());
    EXPECT_THAT(m_host.take(), ElementsAre("SendRequest('T', 'M', 'D', 'askfor', 'O', 'app_non_users', '[1,2]', '[]')",
                                           "ShareOnFacebook('T', 'M', 'P', 'share', 'score', 'space')",
                                           "ShareOnFacebook('1', '2', '3', '4', '5')", "InviteFriends()"));
    EXPECT_THAT(shared.results, ElementsAre(Failure));
    EXPECT_THAT(m_notices, SizeIs(3));
    EXPECT_THAT(client().GetNotifiedRequestIds(), ElementsAre("5", "6", ""));

    EXPECT_FALSE(takesInput());
    const std::vector<std::string> recipients{"2"};
    Java_velmora_bubble_Facebook_callBackFBRequestSuccess(nullptr, nullptr, "88", &recipients);
    tick();
    // Both the request and the invitation were given this callback, but the invitation, for which
    // no host answer was set, does not call it.
    EXPECT_THAT(sent.results, ElementsAre(FieldsAre(recipients, "88")));
    EXPECT_TRUE(takesInput());
}

}  // namespace
