/*
 * Plays the message popup on a real map against the in-process server. Senders' requests are
 * posted to the backend, fetched through the client and handed to the popup. The tests then read
 * its rows, tap its boxes and compare the dialogs asked of the host, what the server still holds
 * and how often the accept callback ran. The order is receive, fetch, open, since open shows just
 * the list it is given.
 */
#include "Classes/online/SocialHost.h"
#include "Classes/online/pictures/WebSprite.h"
#include "Classes/online/popups/FacebookMessagesPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/online/OnlineMapTest.h"

using namespace engine;
using namespace testing;

namespace {

class Inbox : public OnlineMapTest {
protected:
    Inbox() {
        logIn();
        showMap();
        m_inbox = FacebookMessagesPopup::Create(&map(), {}, [this] { ++m_accepts; });
    }

    // Answers the sender's id.
    std::string receive(const std::string& from, const std::string& action, const std::string& object,
                        const std::string& data = {}) {
        const std::string id = addPlayer(from);
        std::string token;
        // The request needs the sender's own token. It goes to the backend directly, so it is
        // neither logged for takeRequests nor touched by a forged reply.
        m_backend->administer([&](auto& accounts, auto&) { token = accounts.issueToken(id); });
        m_backend->handle(
            {"POST", "//me/apprequests?access_token=" + token,
             "to=" + player().getUser() + "&action_type=" + action + "&object_id=" + object + "&data=" + data});
        return id;
    }
    std::vector<fbSRequest> fetch() {
        Answers<std::vector<fbSRequest>> answers;
        client().fbGetRequests(answers.callback());
        settle();
        return answers.results.at(0);
    }
    void open(const std::vector<fbSRequest>& requests) {
        m_inbox->PopulatePopup(requests);
        m_inbox->Open();
        rest();
        // Drops the host calls made so far, so that dialogs counts from the moment the popup
        // stands open.
        m_host.take();
    }
    CheckBox& tickOf(int row) { return *allOf<CheckBox>(*allOf<TableView>(*m_inbox).at(0)->cellAtIndex(row)).at(0); }
    std::vector<std::string> dialogs() {
        auto calls = m_host.take();
        std::erase_if(calls, [](const std::string& call) { return !call.starts_with("SendRequest"); });
        return calls;
    }

    const fbSRequest m_welcome{.requestId = "dymmy", .objectId = "1"};
    engine::Ref<FacebookMessagesPopup> m_inbox;
    int m_accepts = 0;
};

TEST_F(Inbox, ShowsGiftsAndWishesAndDeletesTheRest) {
    receive("Bob Baker", "send", "gift");
    receive("Cid", "turn", "life");
    receive("Dee", "askfor", "ticket");
    receive("Eve", "askfor", "life");
    // The host reports request 3 as opened. That is Dee's, the third received, so her row comes up
    // ticked while Bob's does not. With Cid's request left out, hers is row 1.
    m_host.answer(host_social::kGetOpenedRequestIds, "3");
    open(fetch());
    EXPECT_THAT(column("top_text"), ElementsAre("Bob", "Dee", "Eve"));
    EXPECT_THAT(column("bottom_text"), ElementsAre("Sent you a gift", "Needs a ticket", "Needs a life"));
    EXPECT_THAT(column("message_type"), ElementsAre("2", "1", "0"));
    EXPECT_FALSE(tickOf(0).isChecked());
    EXPECT_TRUE(tickOf(1).isChecked());
    EXPECT_THAT(fetch(), SizeIs(3));

    takeRequests("");
    open({{.requestId = "dymmy"}});
    EXPECT_THAT(takeRequests(""), IsEmpty());
}

TEST_F(Inbox, AcceptingAnswersEachKindOfWishInADialogOfItsOwn) {
    receive("Kept", "askfor", "life");
    const std::string bob = receive("Bob", "askfor", "ticket", "5");
    const std::string cid = receive("Cid", "askfor", "ticket", "3");
    receive("Bob", "send", "life");
    receive("Bob", "askfor", "gift");
    receive("Bob", "askfor", "ticket", "3");
    receive("Cid", "askfor", "life");
    open(fetch());
    click("checkbox_all_0");
    // Row 0 is Kept's. Unticking it must also clear the box for all, and it leaves that request
    // out of the answer.
    tap(&tickOf(0));
    EXPECT_FALSE(widget<CheckBox>("checkbox_all_0")->isChecked());

    EXPECT_EQ(click("accept_btn_0"), "none");
    const auto dialog = [](const std::string& texts, const std::string& object, const std::string& ids) {
        return "SendRequest(" + texts + ", 'send', '" + object + "', 'app_users', '[" + ids + "]', '[]')";
    };
    // Wishes are grouped by object and data, each group with its senders in row order: for tickets
    // with data 3, Cid was received before Bob. Bob's sent life asks for nothing back, so it
    // yields no dialog, yet it is gone from the server afterwards.
    EXPECT_THAT(dialogs(),
                ElementsAre(dialog("'Send lives', 'I sent you lives!', ''", "life", cid),
                            dialog("'Send a gift', 'Here is your gift!', ''", "gift", bob),
                            dialog("'Send a ticket', 'Here is your ticket!', '3'", "ticket", cid + "," + bob),
                            dialog("'Send a ticket', 'Here is your ticket!', '5'", "ticket", bob)));
    EXPECT_EQ(m_accepts, 1);
    EXPECT_EQ(m_inbox->numberOfCellsInTableView(nullptr), 1);
    EXPECT_THAT(fetch(), ElementsAre(Field(&fbSRequest::fromFirstName, "Kept")));
    EXPECT_TRUE(director().input().isEnabled());
}

TEST_F(Inbox, AFailureIsShownAndNothingIsSentForWhatWasNotDeleted) {
    receive("Bob", "askfor", "life");
    // Fetched before the replies are forged and shared by both rounds, so the second offers a row
    // that the server no longer has.
    const auto requests = fetch();
    answerWith("apprequests", "");
    // The second time the request is gone already.
    for (const auto& [message, sent] : {std::pair{"Requests could not be sent", 1}, {"", 0}}) {
        open(requests);
        click("checkbox_all_0");
        ASSERT_EQ(click("accept_btn_0"), "popup_error_0.json");
        EXPECT_EQ(widget<Text>("message")->text(), message);
        EXPECT_THAT(dialogs(), SizeIs(sent));
        EXPECT_EQ(click("ok_btn"), "none");
    }
}

TEST_F(Inbox, TheWelcomeRowSharesItsCellCleanlyAndStartsALogin) {
    receive("Bob", "send", "life");
    const auto fromBob = fetch();
    open({m_welcome});
    // Bob's row now fills the table cell that the welcome row used before, so the welcome picture
    // must be gone. The opposite change is checked below.
    open(fromBob);
    EXPECT_THAT(spritesOf("girrafe_facebook.png"), IsEmpty());
    EXPECT_THAT(column("message_type"), ElementsAre("0"));

    open({m_welcome});
    EXPECT_THAT(column("bottom_text"), ElementsAre("and get 30 Coins."));
    EXPECT_THAT(column("message_type"), ElementsAre("(hidden)"));
    EXPECT_THAT(allOf<WebSprite>(*m_inbox), IsEmpty());

    // The host takes the login call but no result comes, so input is still off when it is checked.
    m_host.answer(host_social::kLogin);
    takeRequests("");
    tap(&tickOf(0));
    click("accept_btn_0");
    EXPECT_EQ(m_host.count(host_social::kLogin), 1);
    EXPECT_FALSE(director().input().isEnabled());
    EXPECT_THAT(takeRequests(""), IsEmpty());
}

}  // namespace
