#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/online/ZivarevEvorir.h"

class Reply;

// Sends the score server's "updateUser" requests one at a time, in order, and settles the wallet by each reply.
// Every request carries the player's offline coins, so two in flight would credit them twice.
//
// Before a request that changes the player's coins leaves, the player's store keeps a note of it: what it changes, the
// offline coins it carries, the balance it was sent against and the product it pays for. The reply settles the coins,
// hands out the goods and drops the note as one change of the store. A request that carries coins leaves only once the
// store holds its note; when the store cannot note it, it does not leave at all. When no reply comes (the game ended,
// or the connection broke), the note stays, and before anything else changes that player's coins the queue asks the
// server for the balance with an update that changes nothing, and settles by it: see `Reconcile`. A note that no update
// could have left settles nothing, and is dropped.
class UpdateQueue {
public:
    // The credential that keeps the token of the last update that the server took, for the player who is logged in
    // last. It carries that player's coins up after a logout, too.
    static constexpr const char* kLastTokenCredential = "last_logged_token";
    // The per-user note of the coins of an update whose reply has not been seen.
    static constexpr const char* kInFlightKey = "coins_in_flight";
    // The player's balance as the server last told it, which a note is sent against, and which stays as it is while
    // the note waits. A note sent against any other balance is none that the game writes.
    static constexpr const char* kServerCoinsKey = "server_coins";

    struct Update {
        std::vector<buSLevelData> levels;
        int resetVersion = 0;
        int coinsDiff = 0;
        // The first request under a new token. The player of the store may be somebody else, so it carries no coins.
        bool isLogin = false;
        // What the coins pay for, to be handed out should the reply be lost.
        std::optional<EPurchaseProduct> product;
        ZivarevEvorir::CodedCallback<buUpdateData> callback;
    };

    static UpdateQueue& get();

    // Stores the current player's balance as the server has just given it, unless a note waits to be settled: that
    // note was sent against the balance before, which stays until it is settled.
    static void NoteServerCoins(int coins);

    // Fails inside the call when there is no token to send it under.
    void Add(Update update);
    // Settles an update of the current player whose reply was never seen, if there is one: a launch calls it once the
    // player is known, so that what was paid for arrives without waiting for the next change of coins.
    void Reconcile();

private:
    struct Entry : Update {
        std::string token;
        // The player of the store when the update was asked for.
        std::string user;
        // Asks for the balance and changes nothing, to settle a note left by an earlier update.
        bool isBalanceCheck = false;
    };

    std::string TokenFor(const Update& update) const;
    // Sends the oldest once the store holds what has been written, which may be at once.
    void SendOldest();
    // The store could not note what the oldest carries: it is dropped unsent, and its caller hears `NotNoted`.
    void RefuseOldest();
    // `offlineSent` is empty for an update that left no note.
    void FinishOldest(Reply reply, bool failed, std::optional<int> offlineSent);
    // Whether the entry would change the current player's coins.
    static bool CarriesCoins(const Entry& entry);
    static bool IsForCurrentPlayer(const Entry& entry);
    static void Settle(const Entry& entry, const buUpdateData& data, int offlineSent);
    // False when the reply cannot tell what became of the noted update.
    static bool SettleByBalance(const Entry& check, const std::optional<buUpdateData>& data);

    // The first one is in flight.
    std::deque<Entry> m_entries;
    // While a reply is handled, what its settling and its callback add waits until the reply's changes are stored.
    bool m_finishing = false;
};
