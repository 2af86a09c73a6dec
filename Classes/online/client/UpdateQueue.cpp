#include "Classes/online/client/UpdateQueue.h"

#include <algorithm>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/online/client/ScoreServerPost.h"
#include "engine/core/Numbers.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

std::optional<buUpdateData> readUpdate(Reply reply) {
    const std::string fbid = reply.TextOrEmpty("fbid");
    const auto coins = reply.Count("coins");
    if (fbid.empty() || !coins) return std::nullopt;
    return buUpdateData{fbid, *coins, reply.IsTrue("is_new"), reply.IsTrue("legal")};
}

}  // namespace

UpdateQueue& UpdateQueue::get() {
    static auto* instance = new UpdateQueue;
    return *instance;
}

void UpdateQueue::Add(Update update) {
    std::string token = TokenFor(update);
    if (token.empty()) {
        if (update.callback) update.callback({}, fbEErrorCode::Failure);
        return;
    }
    m_entries.push_back({std::move(update), std::move(token), FBUserDefault::getInstance()->getUser()});
    if (m_entries.size() == 1) SendOldest();
}

std::string UpdateQueue::TokenFor(const Update& update) const {
    auto* client = ZivarevEvorir::getInstance();
    if (update.isLogin) return client->fbAccessToken();
    // In the midst of a login the host may hold the new player's token while the store is still the old player's.
    const bool loggingIn = client->IsLoginPending() || std::ranges::any_of(m_entries, &Entry::isLogin);
    const std::string token = loggingIn ? "" : client->fbAccessToken();
    return token.empty() ? credentials::read(kLastTokenCredential) : token;
}

bool UpdateQueue::IsForCurrentPlayer(const Entry& entry) {
    return !entry.isLogin && entry.user == FBUserDefault::getInstance()->getUser();
}

void UpdateQueue::SendOldest() {
    const Entry& entry = m_entries.front();
    const int offline =
        IsForCurrentPlayer(entry) ? FBUserDefault::getInstance()->getIntegerForKey(FBUserDefault::kOfflineCoinsKey) : 0;
    std::vector<JsonBody> scores;
    for (const buSLevelData& level : entry.levels) {
        scores.push_back(JsonBody::Of({{"c", level.score}, {"t", level.stars}, {"l", level.level}}));
    }
    const int coinsDiff = saturatedInt(static_cast<double>(entry.coinsDiff) + offline);
    const auto body = JsonBody::Of({{"token", ZivarevEvorir::Encrypt(entry.token)},
                                    {"scores", scores},
                                    {"r", std::to_string(entry.resetVersion)},
                                    {"c_diff", std::to_string(coinsDiff)}});
    PostToScoreServer("updateUser", body,
                      [this, offline](Reply reply, bool failed) { FinishOldest(reply, failed, offline); });
}

void UpdateQueue::FinishOldest(Reply reply, bool failed, int offlineSent) {
    const auto data = failed ? std::nullopt : readUpdate(reply);
    if (data) Settle(m_entries.front(), *data, offlineSent);
    const auto callback = std::move(m_entries.front().callback);
    m_entries.pop_front();
    // The callback may switch the player, which decides what the next request carries. If it adds an update to an empty
    // queue, that one sends itself.
    const bool othersWait = !m_entries.empty();
    if (callback) callback(data.value_or(buUpdateData{}), CodeFor(data.has_value()));
    if (othersWait) SendOldest();
}

void UpdateQueue::Settle(const Entry& entry, const buUpdateData& data, int offlineSent) {
    // What was asked for before a login changed the player must not touch the new player's keys.
    if (!entry.isLogin && !IsForCurrentPlayer(entry)) return;
    if (!data.isNew && store().readText(FBUserDefault::kLastLoggedUserKey) == data.fbid) {
        Wallet::getInstance()->SettleCoins(data.coins, data.legal ? offlineSent : 0);
    }
    store().writeText(FBUserDefault::kLastLoggedUserKey, data.fbid);
    credentials::write(kLastTokenCredential, entry.token);
    FBUserDefault::getInstance()->flush();
}
