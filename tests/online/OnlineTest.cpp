/*
 * Runs the game's client against a real backend in the same process, reached through a loopback
 * listener. Requests to the listener pass through handle, where a test can hold them, forge their
 * replies or lose them, and where they are logged for takeRequests. administer goes round HTTP to
 * set up or read the server's state. The log and the forged and lost replies are shared with
 * handle, so m_mutex guards them.
 */
#include "tests/online/OnlineTest.h"

#include <filesystem>

#include "engine/storage/Store.h"
#include "engine/storage/StoreFolder.h"

#include "Classes/foundation/bridges/HostMethods.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"

using namespace engine;
using namespace services;

OnlineTest::OnlineTest() {
    std::string problem;
    setenv("ZANTOVI_CIPHER_KEY", kKey, true);
    m_backend = Backend::open("", kKey, clock::nowMilliseconds, problem);
    m_listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort,
                                 [this](const Request& request) { return handle(request); });
    // Each tick waits for open requests, so replies arrive at a predictable point. While replies
    // are held this wait would not end, as handle blocks until they are released.
    m_timers.eachTick("replies", [this](float) {
        if (!m_holding) http().waitUntilIdle();
    });
    startSession("Ann Archer");
    show();
}

OnlineTest::~OnlineTest() {
    // A handler still blocked on m_holding must be let go before the session and the listener are
    // shut down. The listener then goes while the members that handle uses are still alive.
    releaseReplies();
    m_session.reset();
    m_listener.reset();
}

void OnlineTest::startSession(const std::string& name) {
    std::string problem;
    m_session.reset();
    m_session = OnlineSession::start(
        {.player = name, .settings = {.scoreServerUrl = m_listener->url()}}, m_folder.path(), TokenHome::DataFolder,
        [this](std::string notice) { m_notices.push_back(std::move(notice)); }, problem);
    ASSERT_EQ(problem, "");
}

void OnlineTest::relaunch(const std::string& name) {
    startSession(name);
    // Every process starts with no player.
    player().setUser("");
    player().setUser(store().readText(FBUserDefault::kLastLoggedUserKey));
}

void OnlineTest::storeOnDisk() {
    const auto folder = m_folder.path() / "store" / std::to_string(m_launches);
    ASSERT_TRUE(store().open(folder).opened);
}

void OnlineTest::restartAfterAKill(const std::string& name) {
    // Must be worked out before the next line raises m_launches: from launch 0 the file is copied
    // from store/0 to store/1, and the old folder stays behind.
    const auto stored = m_folder.path() / "store" / std::to_string(m_launches) / StoreFolder::kFileName;
    const auto next = m_folder.path() / "store" / std::to_string(++m_launches);
    std::filesystem::create_directories(next);
    if (std::filesystem::exists(stored)) std::filesystem::copy_file(stored, next / StoreFolder::kFileName);
    // What was not stored dies with the process.
    store().keepInMemory();
    storeOnDisk();
    relaunch(name);
}

fbEErrorCode OnlineTest::logIn() {
    Answers<fbEErrorCode> answers;
    client().fbLoginWrapper(kLoginPermissions, answers.callback());
    settle();
    EXPECT_EQ(answers.results.size(), 1u);
    return answers.results.at(0);
}

void OnlineTest::setOnline(bool online) {
    m_host.answer(host_activity::kHasInternetConnection, online);
}

std::string OnlineTest::addPlayer(const std::string& name, int coins, const std::vector<LevelResult>& results,
                                  int resets) {
    std::string id;
    m_backend->administer([&](Accounts& accounts, Ledger& ledger) {
        id = accounts.enrol(name).id;
        ledger.admit(id);
        ledger.changeCoins(id, coins);
        ledger.record(id, resets, results);
    });
    return id;
}

Player OnlineTest::serverPlayer(const std::string& id) {
    Player found;
    // The -1 keeps an unknown player apart from one with 0 coins.
    m_backend->administer([&](Accounts&, Ledger& ledger) { found = ledger.find(id).value_or(Player{-1, -1}); });
    return found;
}

std::vector<LevelResult> OnlineTest::serverResults(const std::string& id) {
    std::vector<LevelResult> results;
    m_backend->administer([&](Accounts&, Ledger& ledger) { results = ledger.resultsOf(id); });
    return results;
}

void OnlineTest::answerWith(const std::string& part, const std::string& body, int status) {
    const std::lock_guard lock(m_mutex);
    m_forgedReplies[part] = {status, body};
}

void OnlineTest::answerNormally() {
    const std::lock_guard lock(m_mutex);
    m_forgedReplies.clear();
    m_lostReplies.clear();
}

void OnlineTest::loseReplies(const std::string& part) {
    const std::lock_guard lock(m_mutex);
    m_lostReplies.push_back(part);
}

void OnlineTest::releaseReplies() {
    // The flag changes first, since a woken waiter looks at it again and would go back to sleep
    // while it is true.
    m_holding = false;
    m_holding.notify_all();
}

std::vector<Request> OnlineTest::takeRequests(const std::string& part) {
    const std::lock_guard lock(m_mutex);
    // Requests that do not match are dropped too, so each call empties the whole log. An empty
    // part matches every target.
    std::erase_if(m_requests, [&](const Request& request) { return request.target.find(part) == std::string::npos; });
    for (Request& request : m_requests) {
        // Bodies are expected deflated and in base64. One that cannot be unpacked is kept as it
        // came.
        request.body = inflated(fromBase64(request.body).value_or(""), Request::kMaxBodySize).value_or(request.body);
    }
    return std::exchange(m_requests, {});
}

std::vector<std::string> OnlineTest::takeBodies(const std::string& part) {
    std::vector<std::string> bodies;
    for (const Request& request : takeRequests(part)) bodies.push_back(request.body);
    return bodies;
}

Response OnlineTest::handle(const Request& request) {
    // Waits before taking the lock, so the test can still forge replies or read the log while
    // requests are held. A held request is not logged yet.
    m_holding.wait(true);
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    for (const auto& [part, reply] : m_forgedReplies) {
        if (request.target.find(part) != std::string::npos) return reply;
    }
    // Unlike a forged reply, which keeps the request from the backend, a lost one is dropped after
    // the backend has handled the request. The server's state may have changed though the client
    // sees an empty answer.
    Response response = m_backend->handle(request);
    for (const std::string& part : m_lostReplies) {
        if (request.target.find(part) != std::string::npos) return {kOk, ""};
    }
    return response;
}
