/*
 * Keeps a player's coins as two stored counts, settled and offline, and sells the goods of a fixed
 * product table for them. A guest's coins change in the store at once. A logged-in player's
 * purchase goes out through the server callback, and its goods are handed out only once the answer
 * says that the price was taken. Coin changes are written before the listeners hear of them, so
 * one that asks for the total gets the new one.
 */
#include "Classes/foundation/economy/Wallet.h"

#include <fmt/core.h>

#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/Connection.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/economy/Boost.h"
#include "Classes/foundation/shared/CurrentLevel.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/RefusedNote.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/storage/Store.h"

using namespace engine;

namespace {

struct Product {
    EPurchaseProduct id;
    const char* name;
    int price;
    // None marks goods without a stock: the life refill, and the shots and seconds that the buyer
    // adds. `ProvideContent` and `DeliverPaid` both branch on it.
    BoostTypes boost;
    // How many it holds; 0 for a product that is not counted.
    int amount;
    const char* analyticsItem;
};

// clang-format off
constexpr Product kProducts[] = {
    {EPurchaseProduct::ExtraTime,  "EXTRA_TIME",   8, BoostTypes::None,           1, "extra_time"},
    {EPurchaseProduct::ExtraShots, "EXTRA_SHOTS",  8, BoostTypes::None,           1, "extra_shots"},
    {EPurchaseProduct::Magic,      "MAGIC",       14, BoostTypes::MagicBubbles,   1, "magics"},
    {EPurchaseProduct::Sniper,     "SNIPER",      16, BoostTypes::Sniper,         3, "sniper"},
    {EPurchaseProduct::Fireball,   "FIREBALL",    12, BoostTypes::Fireball,       1, "fireball"},
    {EPurchaseProduct::Multicolor, "MULTICOLOR",  12, BoostTypes::RainbowBubbles, 1, "multicolors"},
    {EPurchaseProduct::FullLive,   "FULL_LIVE",    9, BoostTypes::None,           0, "full_lives"},
    {EPurchaseProduct::OutOf,      "OUT_OF",      15, BoostTypes::None,           0, "out_of"},
    {EPurchaseProduct::Cotton,     "COTTON",      10, BoostTypes::Bomb,           3, "bomb"},
};
// clang-format on

constexpr float kFullLife = 100;
constexpr const char* kPurchaseReason = "Boost Buy";
constexpr const char* kRefundSource = "ServerUpdate";

// The ids have gaps, such as 2, so they are searched for rather than used as an index. The result
// points into the constant table and stays valid; an id without a row gives null.
const Product* findProduct(EPurchaseProduct id) {
    for (const Product& product : kProducts) {
        if (product.id == id) return &product;
    }
    return nullptr;
}

FBUserDefault& player() {
    return *FBUserDefault::getInstance();
}

bool isGuest() {
    return player().getUser().empty();
}

int settledCoins() {
    return player().getCoinsForKey(FBUserDefault::kCoinsKey, FBUserDefault::kStartingCoins);
}

// A guest's found coins are settled at once, so the game stores no offline coins for a guest but 0. Any others are
// refused, since every purchase would add them to the coins again.
int offlineCoins() {
    const int coins = player().getCoinsForKey(FBUserDefault::kOfflineCoinsKey, 0);
    if (coins == 0 || !isGuest()) return coins;
    LogRefusedNote(FBUserDefault::kOfflineCoinsKey, std::to_string(coins));
    // With 0 stored, the next read returns at the check above, so a refusal is logged once and not
    // at each read.
    player().setIntegerForKey(FBUserDefault::kOfflineCoinsKey, 0);
    return 0;
}

// Success or failure follows from the error text alone: one without characters counts as success.
// `error` is dereferenced, so it must not be null.
void reportOperation(EWalletOperationType type, int amount, const std::string& source, const char* reason,
                     const char* item, const char* error) {
    const auto result = *error == '\0' ? EWalletResultType::Success : EWalletResultType::Failure;
    Orvello::getInstance()->ReportWalletOperation(type, "SingleItem", "", amount, "Coins", source.c_str(), reason, "",
                                                  item, result, error);
}

// The default stands for `Bought`. A new kind of failure needs its own case here, or
// `reportOperation` would count it as a success.
const char* errorText(ECoinsPurchaseStatus status) {
    switch (status) {
        case ECoinsPurchaseStatus::NoInternetConnection: return "No internet connection";
        case ECoinsPurchaseStatus::NotEnoughCoins: return "Not enough coins";
        case ECoinsPurchaseStatus::Unsaved: return "Progress cannot be saved";
        default: return "";
    }
}

void trackPurchase(const Product& product) {
    const std::string action = fmt::format("purchase_{}", current_level::Get());
    if (product.amount > 0) {
        Analytics::getInstance()->trackEvent("boosts", action, product.analyticsItem, product.amount);
    } else {
        Analytics::getInstance()->trackEvent("boosts", action, product.analyticsItem);
    }
}

}  // namespace

ICoinsCountChanged::~ICoinsCountChanged() {
    Wallet::getInstance()->RemoveDelegate(this);
}

// Never deleted, so a listener destroyed while the program exits can still leave the list.
Wallet* Wallet::getInstance() {
    static auto* instance = new Wallet;
    return instance;
}

int Wallet::GetCoinsCount() const {
    return saturatedSum(settledCoins(), offlineCoins());
}

int Wallet::GetSettledCoins() const {
    return settledCoins();
}

int Wallet::GetOfflineCoins() const {
    return offlineCoins();
}

void Wallet::SetCoinsCount(int count) {
    // Compares the settled coins, not the total: with 50 settled and 10 offline, a call with 50
    // does nothing.
    if (count == settledCoins()) return;
    player().setIntegerForKey(FBUserDefault::kCoinsKey, count);
    player().flush();
    TellDelegates();
}

// Subtracts what was taken instead of storing 0, so coins found while the server was being asked
// survive: 10 sent and 5 more found leave 15 - 10 = 5. If 100 settled and 10 offline become a
// balance of 110, the total is unchanged and no listener is told. `offlineTaken` must not exceed
// the offline coins, as the difference is stored as it is.
void Wallet::SettleCoins(int balance, int offlineTaken) {
    const int before = GetCoinsCount();
    player().setIntegerForKey(FBUserDefault::kCoinsKey, balance);
    player().setIntegerForKey(FBUserDefault::kOfflineCoinsKey, offlineCoins() - offlineTaken);
    player().flush();
    if (GetCoinsCount() != before) TellDelegates();
}

// On false the answer has not been called and never will be, so the caller has to report the
// outcome itself.
bool Wallet::SendToServer(int coinsDiff, std::optional<EPurchaseProduct> paidFor, ServerAnswer answer) {
    if (!log::check(static_cast<bool>(m_server), "the wallet has no score server")) return false;
    m_server(coinsDiff, paidFor, std::move(answer));
    return true;
}

void Wallet::TellDelegates() {
    // The total is read anew for each listener and passed as a reference to a temporary, so a
    // listener must copy the number rather than keep the reference.
    m_delegates.TellEach([this](ICoinsCountChanged& listener) { listener.OnCoinsCountChanged(this, GetCoinsCount()); });
}

void Wallet::FoundCoins(int amount, std::string_view source) {
    reportOperation(EWalletOperationType::Found, amount, std::string(source), "Coins Buy", "Coins", "");
    if (isGuest()) return SetCoinsCount(saturatedSum(GetCoinsCount(), amount));

    // Stored and flushed before the server is asked, so the coins are still there if no answer
    // comes.
    player().setIntegerForKey(FBUserDefault::kOfflineCoinsKey, saturatedSum(offlineCoins(), amount));
    player().flush();
    TellDelegates();
    // Every update carries the offline coins, so an empty one is enough to hand them over.
    SendToServer(0, std::nullopt, {});
}

void Wallet::BuyProduct(EPurchaseProduct product, PurchaseCallback callback, std::string_view source) {
    using enum ECoinsPurchaseStatus;
    const int price = GetProductPrice(product);
    const int count = GetCoinsCount();
    // Every outcome ends here, so each attempt is reported, failed ones too. The source is copied
    // because the view may be gone when the server answers; the name points to a literal and needs
    // no copy.
    const auto answer = [price, name = GetProductName(product), source = std::string(source),
                         callback = std::move(callback)](ECoinsPurchaseStatus status) {
        reportOperation(EWalletOperationType::Spent, price, source, kPurchaseReason, name, errorText(status));
        if (callback) callback(status);
    };

    // The total counts, offline coins included, because the update hands those over with the
    // purchase: 5 settled and 5 offline are enough for a price of 8.
    if (count < price) return answer(NotEnoughCoins);
    if (isGuest()) {
        {
            // The goods and the coins they cost are stored together or not at all.
            Store::Batch together(store());
            ProvideContent(product, true, nullptr);
            // A guest has no offline coins, so the total less the price is also the right settled
            // count.
            SetCoinsCount(count - price);
        }
        // Answers after the batch has closed, so the buyer's callback does not run inside it.
        return answer(Bought);
    }

    if (!HasInternetConnection()) return answer(NoInternetConnection);
    const bool sent = SendToServer(-price, product, [this, product, answer](Sent outcome) {
        switch (outcome) {
            case Sent::Unsaved: return answer(Unsaved);
            case Sent::Unanswered: return answer(NoInternetConnection);
            case Sent::Refused: return answer(NotEnoughCoins);
            case Sent::Taken: break;
        }
        // No coins are subtracted here. The wallet already holds the server's balance, so doing it
        // again would charge twice.
        ProvideContent(product, true, nullptr);
        answer(Bought);
    });
    // The lambda above was dropped without being called, so this keeps the promise of one
    // callback.
    if (!sent) answer(NoInternetConnection);
}

// A boost's amount is added to its stock, so Sniper adds 3, while FullLive sets the life level to
// full whatever it was. Other products change nothing in the store. `report` governs only the
// purchase event; the inventory report goes out for every boost.
void Wallet::ProvideContent(EPurchaseProduct id, bool report, ICountChanged* listener) {
    const Product* product = findProduct(id);
    if (!product) return;

    if (product->boost != BoostTypes::None) {
        Orvello::getInstance()->ReportCustomInventory("Increase", product->amount, static_cast<int>(product->boost),
                                                      kPurchaseReason);
        Boost::AddToStock(product->boost, product->amount, listener);
    } else if (id == EPurchaseProduct::FullLive) {
        player().setFloatForKey(FBUserDefault::kLifeLevelKey, kFullLife);
        player().flush();
    }
    if (report) trackPurchase(*product);
}

void Wallet::DeliverPaid(EPurchaseProduct id) {
    const Product* product = findProduct(id);
    if (!product) return;
    if (product->boost != BoostTypes::None || id == EPurchaseProduct::FullLive)
        return ProvideContent(id, true, nullptr);
    // Reached by ExtraTime, ExtraShots and OutOf. A lost ExtraTime gives back 8 coins, which for a
    // logged-in player become offline coins and go to the server with the next update.
    if (product->price > 0) FoundCoins(product->price, kRefundSource);
}

int Wallet::GetProductPrice(EPurchaseProduct id) const {
    const Product* product = findProduct(id);
    return product ? product->price : 0;
}

const char* Wallet::GetProductName(EPurchaseProduct id) const {
    const Product* product = findProduct(id);
    return product ? product->name : "";
}

bool Wallet::IsProduct(EPurchaseProduct id) {
    return findProduct(id) != nullptr;
}
