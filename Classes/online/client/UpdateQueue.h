#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Classes/online/ZivarevEvorir.h"

class Reply;

// Sends the score server's "updateUser" requests one at a time, in order, and settles the wallet by each reply.
// Every request carries the player's offline coins, so two in flight would credit them twice.
class UpdateQueue {
public:
    // The credential that keeps the token of the last update that the server took, for the player who is logged in
    // last. It carries that player's coins up after a logout, too.
    static constexpr const char* kLastTokenCredential = "last_logged_token";

    struct Update {
        std::vector<buSLevelData> levels;
        int resetVersion = 0;
        int coinsDiff = 0;
        // The first request under a new token. The player of the store may be somebody else, so it carries no coins.
        bool isLogin = false;
        ZivarevEvorir::CodedCallback<buUpdateData> callback;
    };

    static UpdateQueue& get();

    // Fails inside the call when there is no token to send it under.
    void Add(Update update);

private:
    struct Entry : Update {
        std::string token;
        // The player of the store when the update was asked for.
        std::string user;
    };

    std::string TokenFor(const Update& update) const;
    void SendOldest();
    void FinishOldest(Reply reply, bool failed, int offlineSent);
    static bool IsForCurrentPlayer(const Entry& entry);
    static void Settle(const Entry& entry, const buUpdateData& data, int offlineSent);

    // The first one is in flight.
    std::deque<Entry> m_entries;
};
