#pragma once

#include <atomic>
#include <mutex>

#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/online/ZivarevEvorir.h"
#include "desktop/online/OnlineSession.h"
#include "services/Backend.h"
#include "services/Listener.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"

// The game with the desktop's online side, talking over loopback to real services that the test can tamper with.
// Replies arrive one tick after their request, unless they are held.
class OnlineTest : public GameTest {
protected:
    static constexpr const char* kKey = "0123456789abcdef";

    OnlineTest();
    ~OnlineTest() override;

    // Starts the desktop's online side afresh, as a launch with this --player does.
    void startSession(const std::string& name);
    // The same, and then the store takes the player to start on, as the launch does.
    void relaunch(const std::string& name);
    // The program's store keeps its values in a folder from now on, as in the game.
    void storeOnDisk();
    // The game ends without a chance to store anything more (after `storeOnDisk`), and a new launch with this
    // --player finds what had been stored.
    void restartAfterAKill(const std::string& name);
    // The whole login, until the coins are settled.
    fbEErrorCode logIn();
    // Lets a chain of requests run to its end.
    void settle() { tick(12); }
    void setOnline(bool online);

    // Answers the account's id.
    std::string addPlayer(const std::string& name, int coins = 0,
                          const std::vector<services::LevelResult>& results = {}, int resets = 0);
    services::Player serverPlayer(const std::string& id = player().getUser());
    std::vector<services::LevelResult> serverResults(const std::string& id = player().getUser());

    // Requests whose target holds `part` get this reply and do not reach the services.
    void answerWith(const std::string& part, const std::string& body, int status = services::kOk);
    void answerNormally();
    // Requests whose target holds `part` reach the services, and their replies are lost on the way back.
    void loseReplies(const std::string& part);
    // From now on requests wait at the server, until `releaseReplies`.
    void holdReplies() { m_holding = true; }
    void releaseReplies();
    // The requests so far whose target holds `part`, with the score server's bodies unpacked. All are then forgotten.
    std::vector<services::Request> takeRequests(const std::string& part);
    std::vector<std::string> takeBodies(const std::string& part);

    static ZivarevEvorir& client() { return *ZivarevEvorir::getInstance(); }
    static FBUserDefault& player() { return *FBUserDefault::getInstance(); }
    static Wallet& wallet() { return *Wallet::getInstance(); }

    TempFolder m_folder;
    std::unique_ptr<services::Backend> m_backend;
    std::unique_ptr<services::Listener> m_listener;
    std::vector<std::string> m_notices;

private:
    services::Response handle(const services::Request& request);

    std::unique_ptr<OnlineSession> m_session;
    engine::Timers m_timers;
    std::atomic<bool> m_holding = false;
    std::mutex m_mutex;
    std::vector<services::Request> m_requests;
    std::map<std::string, services::Response> m_forgedReplies;
    std::vector<std::string> m_lostReplies;
    int m_launches = 0;
};

// Collects what a callback of the client is given.
template <class Result>
struct Answers {
    auto callback() {
        return [this](const Result& result, auto... code) {
            results.push_back(result);
            (codes.push_back(code), ...);
        };
    }

    std::vector<Result> results;
    std::vector<fbEErrorCode> codes;
};

// Every node of a kind at or below `root`, in drawing order.
template <class T>
std::vector<T*> allOf(engine::Node& root) {
    std::vector<T*> found;
    if (auto* match = dynamic_cast<T*>(&root)) found.push_back(match);
    for (const auto& child : root.children()) std::ranges::copy(allOf<T>(*child), std::back_inserter(found));
    return found;
}
