#pragma once

#include "Classes/foundation/BoostTypes.h"
#include "Classes/foundation/shared/Listeners.h"

#include <functional>
#include <optional>
#include <string_view>

class ICountChanged;
class Wallet;

// `Unsaved`: the store could not note the purchase, so the server was not asked; the store's failure handler has told
// the player why.
enum class ECoinsPurchaseStatus { Bought = 0, NoInternetConnection = 1, NotEnoughCoins = 2, Unsaved = 3 };

enum class EPurchaseProduct {
    ExtraTime = 0,
    ExtraShots = 1,
    Magic = 3,
    Sniper = 4,
    Fireball = 5,
    Multicolor = 6,
    FullLive = 7,
    // The offer of more shots or seconds when a level is about to be lost.
    OutOf = 14,
    Cotton = 15,
};

class ICoinsCountChanged {
public:
    virtual void OnCoinsCountChanged(Wallet* wallet, const int& newCount) = 0;

protected:
    // Leaves the wallet's list.
    ~ICoinsCountChanged();
};

// The player's coins. A guest's live on the device. A logged-in player's live on the score server: coins found wait as
// "offline coins" until the server has taken them, and a purchase needs its consent.
//
// `source` names the place in the game, for the reports.
class Wallet {
public:
    using PurchaseCallback = std::function<void(ECoinsPurchaseStatus)>;
    // What became of a change of coins sent to the score server.
    enum class Sent {
        // The store could not note it, so it did not leave.
        Unsaved,
        // No answer came, or none that tells.
        Unanswered,
        // The server answered: it did not take the change, or took it. By then the wallet holds the server's balance.
        Refused,
        Taken,
    };
    using ServerAnswer = std::function<void(Sent)>;
    // Sends a change of a logged-in player's coins to the score server, with the offline coins added, and names the
    // product it pays for, if any. The answer may be empty.
    using CoinsServer =
        std::function<void(int coinsDiff, std::optional<EPurchaseProduct> paidFor, ServerAnswer answer)>;

    static Wallet* getInstance();

    // The online client sets this at launch.
    void SetCoinsServer(CoinsServer server) { m_server = std::move(server); }

    // The settled coins and the offline coins together, never below 0.
    int GetCoinsCount() const;
    // The coins that the score server has settled, or all of a guest's coins. A stored count below 0 or not a whole
    // number, which no game writes, is refused and stored as 0.
    int GetSettledCoins() const;
    // A logged-in player's coins that the server has yet to take. A stored count below 0 or not a whole number, which
    // no game writes, is refused and stored as 0, and so are any offline coins of a guest.
    int GetOfflineCoins() const;
    // Sets the settled coins. If they change, it flushes and tells the listeners the new total.
    void SetCoinsCount(int count);
    // Takes the server's balance, which now includes `offlineTaken` of the offline coins. Flushes, and tells the
    // listeners if the total has changed.
    void SettleCoins(int balance, int offlineTaken);
    void FoundCoins(int amount, std::string_view source);
    // The store has switched to another player, whose total the listeners are told, even where the settled coins
    // that follow change nothing.
    void PlayerSwitched() { TellDelegates(); }

    // Calls back exactly once: inside the call, unless the server has to be asked.
    void BuyProduct(EPurchaseProduct product, PurchaseCallback callback, std::string_view source);
    // Hands out the boosts or the life of a product. Extra shots and seconds are the buyer's to add.
    void ProvideContent(EPurchaseProduct id, bool report, ICountChanged* listener);
    // The server took the price of a product, and the buyer never heard: hands out what it stores, and gives the price
    // back for what only the buyer could have added, such as the shots of a level that is no longer played.
    void DeliverPaid(EPurchaseProduct id);
    // An unknown product costs nothing and has an empty name.
    int GetProductPrice(EPurchaseProduct id) const;
    const char* GetProductName(EPurchaseProduct id) const;
    static bool IsProduct(EPurchaseProduct id);

    void AddDelegate(ICoinsCountChanged* listener) { m_delegates.Add(listener); }
    bool RemoveDelegate(ICoinsCountChanged* listener) { return m_delegates.Remove(listener); }

private:
    void TellDelegates();
    // False, and an error logged, when there is no server to send to.
    bool SendToServer(int coinsDiff, std::optional<EPurchaseProduct> paidFor, ServerAnswer answer);

    Listeners<ICoinsCountChanged> m_delegates;
    CoinsServer m_server;
};
