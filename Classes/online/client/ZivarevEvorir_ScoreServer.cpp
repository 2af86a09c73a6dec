/*
 * Talks to the score server: sends results and coin changes, and fetches levels, friends'
 * progress, high scores and the server's time. Whatever changes the player's results or coins goes
 * through UpdateQueue, which keeps such updates in order, while the fetching methods send their
 * requests directly. The two friends' lists first need the Graph API, since the server is asked by
 * the ids of those friends. The read helpers drop incomplete rows instead of failing the whole
 * reply.
 */
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedMethods.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/client/ScoreServerPost.h"
#include "Classes/online/client/UpdateQueue.h"

using namespace engine;

namespace {

constexpr int kHighScoreRows = 20;

using Friends = std::vector<fbSFriendsList>;

std::string endpointUrl(const char* endpoint) {
    return OnlineSettings::get().scoreServerUrl + "/1.1/velmora/" + endpoint;
}

std::vector<JsonBody> idsOf(const Friends& friends) {
    std::vector<JsonBody> ids;
    for (const fbSFriendsList& person : friends) ids.push_back(person.id);
    return ids;
}

// The coins stay an optional, so a reply without them is not mistaken for a balance of 0, whereas
// a missing reset version does become 0. The letters "l", "t" and "c" are level, stars and score,
// as in the updates that UpdateQueue sends.
buSMyLevelsData readMyLevels(Reply data) {
    buSMyLevelsData mine{.resetVersion = data.Number("r").value_or(0), .coins = data.Count("coin")};
    for (const Reply& entry : data.Objects("score")) {
        const auto level = entry.Number("l");
        const auto stars = entry.Number("t");
        const auto score = entry.Number("c");
        if (level && stars && score) mine.levels.push_back({*level, *stars, *score});
    }
    return mine;
}

// A null reply gives no rows, which is how the caller turns a failed request into an empty list.
std::vector<buSFriendsLevels> readFriendsLevels(Reply reply) {
    std::vector<buSFriendsLevels> rows;
    for (const Reply& entry : reply.Objects("data")) {
        const auto fbid = entry.Text("fbid");
        const auto level = entry.Number("level");
        if (fbid && level) rows.push_back({*fbid, *level});
    }
    return rows;
}

std::vector<buSFriendsScoreForLevel> readHighScores(Reply reply) {
    std::vector<buSFriendsScoreForLevel> rows;
    for (const Reply& entry : reply.Objects("data")) {
        const auto fbid = entry.Text("fbid");
        const auto name = entry.Text("name");
        const auto score = entry.Number("score");
        if (fbid && name && score) rows.push_back({*fbid, *name, *score});
    }
    return rows;
}

}  // namespace

// ZipData and Deflated::Yes belong together: the flag has to say truthfully how the body is
// packed. UpdateQueue sends its updates through here too.
void PostToScoreServer(const char* endpoint, const JsonBody& body, RequestWrapper::JsonCallback callback) {
    RequestWrapper::sendRequestHandleJson(endpointUrl(endpoint), std::move(callback), Cached::No, HttpMethod::Post,
                                          ZivarevEvorir::ZipData(body.Print()), Deflated::Yes);
}

// Gives the wallet its way to the server: a change of coins becomes an update in the queue, and
// the queue's code is translated into the wallet's own answer.
void ZivarevEvorir::ServeWallet() {
    Wallet::getInstance()->SetCoinsServer(
        [](int coinsDiff, std::optional<EPurchaseProduct> paidFor, Wallet::ServerAnswer answer) {
            CodedCallback<buUpdateData> callback;
            // Without an answer the callback stays empty, which the queue tests before calling. A
            // lambda around an empty answer would pass that test and then call nothing.
            if (answer) {
                callback = [answer = std::move(answer)](const buUpdateData& reply, fbEErrorCode code) {
                    using enum Wallet::Sent;
                    // Tested before the general failure, because here the update never left and
                    // the wallet must not take it for one whose fate is unknown.
                    if (code == fbEErrorCode::NotNoted) return answer(Unsaved);
                    if (code != fbEErrorCode::Success) return answer(Unanswered);
                    // Success only means that a readable reply came; whether the change was
                    // accepted is told by "legal".
                    answer(reply.legal ? Taken : Refused);
                };
            }
            // The queue may add the player's offline coins to the difference: a price of 50 sent
            // as -50 with 20 offline coins waiting leaves as -30.
            UpdateQueue::get().Add({.coinsDiff = coinsDiff, .product = paidFor, .callback = std::move(callback)});
        });
}

// Names no product, so if the reply is lost, settling the update later hands out no goods.
void ZivarevEvorir::buUpdateServerData(const std::vector<buSLevelData>& levels, int resetVersion, int coinsDiff,
                                       CodedCallback<buUpdateData> callback) {
    UpdateQueue::get().Add(
        {.levels = levels, .resetVersion = resetVersion, .coinsDiff = coinsDiff, .callback = std::move(callback)});
}

void ZivarevEvorir::buGetServersData(CodedCallback<buSMyLevelsData> callback) {
    const std::string& user = FBUserDefault::getInstance()->getUser();
    // Without a player there is nobody to ask about, so this fails inside the call and sends
    // nothing.
    if (user.empty()) return callback({}, fbEErrorCode::Failure);
    // The map asks at every visit, which is soon enough to settle a change of coins whose reply was lost.
    UpdateQueue::get().Reconcile();
    PostToScoreServer("getListLevelStars", JsonBody::Of({{"fbid", user}}),
                      [callback = std::move(callback)](Reply reply, bool failed) {
                          if (failed) return callback({}, fbEErrorCode::Failure);
                          callback(readMyLevels(reply.Object("data")), fbEErrorCode::Success);
                      });
}

// An empty friends' list, which is also what a failed Graph request gives, ends here without
// asking the score server.
void ZivarevEvorir::buGetFriendsLevels(Callback<std::vector<buSFriendsLevels>> callback) {
    fbGetPlayingFriends([callback = std::move(callback)](const Friends& friends) {
        if (friends.empty()) return callback({});
        PostToScoreServer(
            "getListCurrentLevel", JsonBody::Of({{"fbid", idsOf(friends)}}),
            [callback](Reply reply, bool failed) { callback(readFriendsLevels(failed ? nullptr : reply)); });
    });
}

// Runs three requests in a row, each started by the reply to the one before: the player's own id,
// the friends who play, then the scores of them all.
void ZivarevEvorir::buGetFriendsHighScores(int level, Callback<std::vector<buSFriendsScoreForLevel>> callback) {
    fbGetMyBasicUserInfo([this, level, callback = std::move(callback)](const fbSBasicUserInfo& me, fbEErrorCode code) {
        if (code == fbEErrorCode::Failure) return callback({});
        fbGetPlayingFriends([level, callback, myId = me.id](Friends people) {
            // Tested before the player is added, so somebody without playing friends gets an empty
            // list and not a table with only their own score.
            if (people.empty()) return callback({});
            // The player goes first in the list. Only the id is filled in, since idsOf sends
            // nothing else.
            people.insert(people.begin(), fbSFriendsList{.id = myId});
            const auto body =
                JsonBody::Of({{"level", level}, {"from", 0}, {"to", kHighScoreRows}, {"friends", idsOf(people)}});
            PostToScoreServer("getListHighScores", body, [callback](Reply reply, bool failed) {
                callback(readHighScores(failed ? nullptr : reply));
            });
        });
    });
}

// A failed request is reported as 0, so the callback must treat 0 as an unknown time.
void ZivarevEvorir::buGetServerTime(std::function<void(unsigned long long)> callback) {
    RequestWrapper::sendRequestHandleJson(endpointUrl("getTime"),
                                          [callback = std::move(callback)](Reply reply, bool failed) {
                                              callback(failed ? 0 : SharedMethods::SToULL(reply.TextOrEmpty("time")));
                                          });
}
