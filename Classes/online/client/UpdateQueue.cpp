#include "Classes/online/client/UpdateQueue.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "Classes/online/client/ScoreServerPost.h"
#include "engine/core/Numbers.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

constexpr int kNoProduct = -1;

// The note of an update in flight, kept in the player's store as four numbers.
struct InFlight {
    // The whole difference sent, offline coins included.
    int coinsDiff = 0;
    int offline = 0;
    // The settled coins when it was sent: the server's balance as last seen.
    int before = 0;
    std::optional<EPurchaseProduct> product;
};

FBUserDefault& player() {
    return *FBUserDefault::getInstance();
}

void forgetInFlight() {
    player().setStringForKey(UpdateQueue::kInFlightKey, "");
}

int offlineCoins() {
    return Wallet::getInstance()->GetOfflineCoins();
}

// The balance that the server last gave, or the settled coins when none has been stored. No server's balance is
// below 0.
int serverCoins() {
    const int shown = Wallet::getInstance()->GetSettledCoins();
    const int coins = player().getIntegerForKey(UpdateQueue::kServerCoinsKey, shown);
    if (coins >= 0) return coins;
    LogRefusedNote(player().getUserKey(UpdateQueue::kServerCoinsKey), std::to_string(coins));
    player().setIntegerForKey(UpdateQueue::kServerCoinsKey, shown);
    return shown;
}

// Whether the game could have written the note: the difference is the offline coins that it carried, less the price
// of what it paid for; it carried no more offline coins than there are, since nothing but its settling takes them; and
// it was sent against the server's balance as stored, which stays as it is until the note is settled.
bool couldBeWritten(const InFlight& note) {
    const auto* wallet = Wallet::getInstance();
    if (note.product && !Wallet::IsProduct(*note.product)) return false;
    const int price = note.product ? wallet->GetProductPrice(*note.product) : 0;
    return note.offline >= 0 && note.offline <= offlineCoins() && note.before >= 0 &&
           static_cast<double>(note.coinsDiff) == static_cast<double>(note.offline) - price &&
           note.before == serverCoins();
}

std::optional<InFlight> readInFlight() {
    const std::string stored = player().getStringForKey(UpdateQueue::kInFlightKey);
    if (stored.empty()) return std::nullopt;
    std::istringstream text(stored);
    InFlight note;
    int product = kNoProduct;
    const bool read = static_cast<bool>(text >> note.coinsDiff >> note.offline >> note.before >> product);
    char more = 0;
    const bool wholly = read && !(text >> more);
    if (product != kNoProduct) note.product = static_cast<EPurchaseProduct>(product);
    if (wholly && couldBeWritten(note)) return note;
    // Nothing is settled by it, and what it says was carried goes up again with the next update.
    LogRefusedNote(player().getUserKey(UpdateQueue::kInFlightKey), fmt::format("\"{}\"", stored));
    forgetInFlight();
    player().flush();
    return std::nullopt;
}

void writeInFlight(const InFlight& note) {
    const int product = note.product ? static_cast<int>(*note.product) : kNoProduct;
    std::ostringstream text;
    text << note.coinsDiff << ' ' << note.offline << ' ' << note.before << ' ' << product;
    // The request leaves only once this is stored, or a process ended in between would not know of it.
    player().setStringForKey(UpdateQueue::kInFlightKey, text.str());
    // The balance that the note is to be settled by is kept beside it.
    player().setIntegerForKey(UpdateQueue::kServerCoinsKey, note.before);
}

std::optional<buUpdateData> readUpdate(Reply reply) {
    const std::string fbid = reply.TextOrEmpty("fbid");
    const auto coins = reply.Count("coins");
    if (fbid.empty() || !coins) return std::nullopt;
    return buUpdateData{fbid, *coins, reply.IsTrue("is_new"), reply.IsTrue("legal")};
}

bool isLastLoggedUser(const buUpdateData& data) {
    return !data.isNew && notes::ReadText(FBUserDefault::kLastLoggedUserKey) == data.fbid;
}

}  // namespace

void UpdateQueue::NoteServerCoins(int coins) {
    if (player().getStringForKey(kInFlightKey).empty()) player().setIntegerForKey(kServerCoinsKey, coins);
}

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
    m_entries.push_back({std::move(update), std::move(token), player().getUser()});
    if (m_entries.size() == 1 && !m_finishing) SendOldest();
}

void UpdateQueue::Reconcile() {
    if (!m_entries.empty() || player().getUser().empty() || !readInFlight()) return;
    std::string token = TokenFor({});
    if (token.empty()) return;
    m_entries.push_back({{}, std::move(token), player().getUser(), true});
    if (!m_finishing) SendOldest();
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
    return !entry.isLogin && entry.user == player().getUser();
}

bool UpdateQueue::CarriesCoins(const Entry& entry) {
    return IsForCurrentPlayer(entry) && !entry.isBalanceCheck &&
           (entry.coinsDiff != 0 || entry.product || offlineCoins() != 0);
}

void UpdateQueue::SendOldest() {
    bool carries = CarriesCoins(m_entries.front());
    if (carries && readInFlight()) {
        // The reply to an earlier change of these coins was never seen. Whether it was taken decides what this one
        // may carry; the check itself carries none.
        Entry check{{}, m_entries.front().token, m_entries.front().user, true};
        m_entries.push_front(std::move(check));
        carries = false;
    }
    const Entry& entry = m_entries.front();
    const int offline = carries ? offlineCoins() : 0;
    const int coinsDiff = saturatedInt(static_cast<double>(entry.coinsDiff) + offline);
    if (carries) {
        // The coins shown may have been set by an older answer than the last update's, so the balance that the
        // server last gave is the one to compare with.
        writeInFlight({coinsDiff, offline, serverCoins(), entry.product});
    }
    std::vector<JsonBody> scores;
    for (const buSLevelData& level : entry.levels) {
        scores.push_back(JsonBody::Of({{"c", level.score}, {"t", level.stars}, {"l", level.level}}));
    }
    auto body = JsonBody::Of({{"token", ZivarevEvorir::Encrypt(entry.token)},
                              {"scores", scores},
                              {"r", std::to_string(entry.resetVersion)},
                              {"c_diff", std::to_string(coinsDiff)}});
    // Only what the store holds may leave, or a process ended after the request left would send its coins again, or
    // lose what they paid for. A caller may be in the middle of a change of the store, such as a prize and the end of
    // its debt: the batch keeps the request waiting until that change is whole. What carries no coins goes all the
    // same when the store fails.
    store().whenStored([this, body = std::move(body), offline, carries](bool stored) {
        if (carries && !stored) return RefuseOldest();
        PostToScoreServer("updateUser", body, [this, offline, carries](Reply reply, bool failed) {
            FinishOldest(reply, failed, carries ? std::optional(offline) : std::nullopt);
        });
    });
}

void UpdateQueue::RefuseOldest() {
    m_finishing = true;
    // It never left, so nothing is in doubt: its coins go up with the next update that the store can note.
    forgetInFlight();
    Entry entry = std::move(m_entries.front());
    m_entries.pop_front();
    store().repeatFailure();
    if (entry.callback) entry.callback({}, fbEErrorCode::NotNoted);
    m_finishing = false;
    if (!m_entries.empty()) SendOldest();
}

void UpdateQueue::FinishOldest(Reply reply, bool failed, std::optional<int> offlineSent) {
    {
        // The coins settled, the goods handed out and the note dropped are stored together or not at all.
        Store::Batch together(store());
        m_finishing = true;
        const auto data = failed ? std::nullopt : readUpdate(reply);
        Entry entry = std::move(m_entries.front());
        m_entries.pop_front();
        bool answered = data.has_value();
        if (entry.isBalanceCheck) {
            answered = SettleByBalance(entry, data);
            // What waited for the check must not carry coins whose fate is unknown.
            if (!answered && !m_entries.empty() && CarriesCoins(m_entries.front())) {
                entry.callback = std::move(m_entries.front().callback);
                m_entries.pop_front();
            }
        } else {
            // A reply with an error is the server's refusal, which changes nothing. Otherwise only a reply that can be
            // read tells what became of the coins. The note goes first, since it no longer matches the offline coins
            // once they are settled.
            if (offlineSent && IsForCurrentPlayer(entry) && (data || (failed && reply))) forgetInFlight();
            if (data) Settle(entry, *data, offlineSent.value_or(0));
        }
        // The callback may switch the player, which decides what the next request carries.
        if (entry.callback) entry.callback(answered ? *data : buUpdateData{}, CodeFor(answered));
        m_finishing = false;
    }
    if (!m_entries.empty()) SendOldest();
}

void UpdateQueue::Settle(const Entry& entry, const buUpdateData& data, int offlineSent) {
    // What was asked for before a login changed the player must not touch the new player's keys.
    if (!entry.isLogin && !IsForCurrentPlayer(entry)) return;
    if (isLastLoggedUser(data)) {
        Wallet::getInstance()->SettleCoins(data.coins, data.legal ? offlineSent : 0);
        if (!entry.isLogin) NoteServerCoins(data.coins);
    }
    store().writeText(FBUserDefault::kLastLoggedUserKey, data.fbid);
    credentials::write(kLastTokenCredential, entry.token);
    FBUserDefault::getInstance()->flush();
}

// The server applies an update's whole difference or none of it, so a balance unchanged since the update was sent says
// that it was not taken. A balance that moved is taken as the update applied, whatever else moved it: another device of
// the same player may have changed the coins meanwhile, and no balance tells the two apart. With one device the answer
// is always right. With several, a change of the other device's hides the truth: most often it moves the balance, and
// then the goods paid for are handed out and the offline coins carried count as taken even if they were not; only a
// change that exactly undoes the update's difference reads as not taken, and then the coins carried go up again. A
// difference of nothing cannot be seen at all, and counts as taken: it leaves the balance as it is either way.
bool UpdateQueue::SettleByBalance(const Entry& check, const std::optional<buUpdateData>& data) {
    if (!data || !IsForCurrentPlayer(check)) return false;
    if (!data->isNew && !isLastLoggedUser(*data)) return false;
    const auto note = readInFlight();
    // A server that has only now met the player took nothing before.
    const bool taken = !data->isNew && note && (data->coins != note->before || note->coinsDiff == 0);
    forgetInFlight();
    Settle(check, *data, taken ? note->offline : 0);
    if (taken && note->product) Wallet::getInstance()->DeliverPaid(*note->product);
    return true;
}
