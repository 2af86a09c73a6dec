/*
 * Runs the game's online client against an in-memory backend, with one of the two servers replaced
 * by replies cut from the fuzz input. run() resets the world, splits the input into a script and
 * replies, and makes the calls that the script's letters name. It then ticks until no more
 * requests are sent, closes the popups and checks what remains. The transport routes requests by
 * the start of their address and counts them, and that count tells settle() when the client is
 * quiet. Broken rules end in fail(), which aborts so that the fuzzer keeps the input.
 */
#include "tests/fuzz/OnlineWorld.h"

#include <cstdio>
#include <cstdlib>

#include "Classes/foundation/bridges/HostMethods.h"
#include "Classes/foundation/economy/Wallet.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/wire/RequestWrapper.h"
#include "Classes/startup/AppDelegate.h"
#include "desktop/online/SocialLogin.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/host/Host.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Store.h"
#include "services/Backend.h"

using namespace engine;

namespace {

// Given to both the client's settings and the backend, which have to agree on it.
constexpr const char* kKey = "0123456789abcdef";
// Noon on 1 June 2025, UTC.
constexpr std::int64_t kStartTime = 1'748'779'200'000;
// An input whose part after the script is "404 gone\n--\n{}" holds two replies, "404 gone" and
// "{}".
constexpr std::string_view kReplySeparator = "\n--\n";
// Ticks without a request after which the client counts as settled: an answer from the host waits one tick for its
// poll, and that may send the next request.
constexpr int kQuietTicks = 3;
// Bounds the loops that wait for the client, so that one which never comes to rest is reported
// instead of hanging the run.
constexpr int kMaxTicks = 600;

const char* methodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Delete: return "DELETE";
    }
    return "";
}

// Three digits and a space in front set the status: "404 gone" is status 404 with the body "gone".
// "000 " stands for a connection that brings no reply. Everything else, "404" without the space
// included, is the whole body of a 200.
HttpResponse parseReply(std::string_view reply) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (reply.size() >= 4 && isDigit(reply[0]) && isDigit(reply[1]) && isDigit(reply[2]) && reply[3] == ' ') {
        const int status = (reply[0] - '0') * 100 + (reply[1] - '0') * 10 + (reply[2] - '0');
        if (status == 0) return {.problem = "no reply"};
        return {.status = status, .body = std::string(reply.substr(4))};
    }
    return {.status = 200, .body = std::string(reply)};
}

}  // namespace

// Called on the HTTP client's worker. The engine's thread changes it only while no request is under way, and the
// client's lock orders the two.
struct OnlineWorld::Transport : HttpTransport {
    HttpResponse perform(const HttpRequest& request, std::stop_token) override {
        // Counts fuzzed and genuine requests alike, since settle() has to notice both.
        ++performed;
        for (const auto& [base, server] : {std::pair{kScoreServerUrl, Server::Score}, {kGraphUrl, Server::Graph}}) {
            if (!request.url.starts_with(base)) continue;
            if (fuzzing && server == fuzzed) {
                // Once the input's replies are used up, further requests fail as if the connection
                // were lost.
                if (next >= replies.size()) return {.problem = "no reply"};
                return parseReply(replies[next++]);
            }
            // The server that is not being fuzzed answers for real, as do both while fuzzing is
            // off. The backend gets the address without its base.
            const services::Response response = backend->handle(
                {methodName(request.method), request.url.substr(std::string_view(base).size()), request.body});
            return {.status = response.status, .body = response.body};
        }
        return {.problem = "unknown host"};
    }

    Server fuzzed = Server::Score;
    bool fuzzing = false;
    // Views into the input given to run(), so they are worthless after it returns. Fuzzing is off
    // by then, which keeps them from being read before the next run() replaces them.
    std::vector<std::string_view> replies;
    std::size_t next = 0;
    // Owned by the world, which sets it anew for each input.
    services::Backend* backend = nullptr;
    int performed = 0;
};

OnlineWorld::OnlineWorld(Server fuzzed) {
    log::setSink([](log::Level, std::string_view) {});
    clock::simulateFrom(kStartTime);
    OnlineSettings& settings = OnlineSettings::get();
    settings.scoreServerUrl = kScoreServerUrl;
    settings.graphUrl = kGraphUrl;
    settings.cipherKey = kKey;
    AppDelegate::ConnectParts();
    host().define(host_activity::kHasInternetConnection, [](const HostArguments&) { return true; });
    m_login = std::make_unique<SocialLogin>("Ann", [](const std::string&) {});

    auto transport = std::make_unique<Transport>();
    transport->fuzzed = fuzzed;
    // The HTTP client takes ownership below. This pointer stays usable as long as the client keeps
    // that transport.
    m_transport = transport.get();
    http().setTransport(std::move(transport));
}

void OnlineWorld::fail(std::string_view why) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "online fuzz: %.*s\n", static_cast<int>(why.size()), why.data());
    std::abort();
}

// Waits for all background work before the engine's tick, so that results arrive in the same tick
// on every run and a failing input fails again. The second wait covers what the tick itself
// stored.
void OnlineWorld::tick() {
    http().waitUntilIdle();
    textures().awaitBackgroundLoads();
    store().awaitWrites();
    director().tick();
    store().awaitWrites();
}

void OnlineWorld::run(std::string_view input, const std::function<bool(char letter)>& call) {
    const auto scriptEnd = input.find('\n');
    // A longer first line is cut to kMaxCalls letters, but the replies still begin after its line
    // break. Without a line break the whole input is script and there are no replies.
    const std::string_view script = input.substr(0, std::min({scriptEnd, input.size(), kMaxCalls}));
    input.remove_prefix(scriptEnd == std::string_view::npos ? input.size() : scriptEnd + 1);

    // Has to come before fuzzing is switched on, or the reset could use up replies meant for the
    // script.
    startInput();
    m_transport->replies.clear();
    m_transport->next = 0;
    // A separator at the very end adds one empty reply: "a\n--\n" gives "a" and "". The test for
    // emptiness keeps an input without replies from gaining one.
    for (std::size_t start = 0; start <= input.size() && !input.empty();) {
        const std::size_t end = std::min(input.find(kReplySeparator, start), input.size());
        m_transport->replies.push_back(input.substr(start, end - start));
        start = end + kReplySeparator.size();
    }
    m_transport->fuzzing = true;

    for (const char letter : script) {
        // A letter that makes a call does not tick, so consecutive calls can be under way
        // together. A dot or an unknown letter lets time pass between them.
        if (letter == '.' || !(callShared(letter) || call(letter))) tick();
    }
    settle();
    // Closing a popup can set off further requests, hence the second settle().
    closePopups();
    settle();
    checkSettled();
    m_transport->fuzzing = false;
}

// Answers false for letters it does not know, which run() then offers to the fuzz target's own
// call.
bool OnlineWorld::callShared(char letter) {
    switch (letter) {
        case 'l': logInForReal(); return true;
        case 'L': logIn(); return true;
        case 'O': ZivarevEvorir::getInstance()->fbLogout(expect<fbEErrorCode>()); return true;
        default: return false;
    }
}

// Brings clock, randomness, player, caches and backend back to one starting point, so that an
// input behaves the same whatever ran before it.
void OnlineWorld::startInput() {
    clock::simulateFrom(kStartTime);
    random::pinSeed(1);
    // A guest on a device that has never been online.
    ZivarevEvorir::getInstance()->fbLogout({});
    FBUserDefault::getInstance()->setUser("");
    store().close();
    credentials::setStore(nullptr);
    // A reply remembered from an earlier input would spare a request and shift the replies that
    // follow.
    RequestWrapper::ForgetCachedReplies();
    textures().releaseUnused();

    std::string problem;
    // The backend reads the simulated clock, so client and server agree on the time.
    m_backend = services::Backend::open({}, kKey, clock::nowMilliseconds, problem);
    if (!m_backend) fail(problem);
    m_backend->administer([](services::Accounts& accounts, services::Ledger& ledger) {
        for (const auto& [name, coins, results] :
             {std::tuple{"Bob", 40, std::vector<services::LevelResult>{{0, 3, 900}, {1, 2, 700}}},
              {"Cid", 0, std::vector<services::LevelResult>{{0, 1, 300}}}}) {
            const std::string id = accounts.enrol(name).id;
            ledger.admit(id);
            ledger.changeCoins(id, coins);
            ledger.record(id, 0, results);
        }
    });
    m_transport->backend = m_backend.get();
    m_answers.clear();

    director().replaceScene(Scene::create());
    tick();
}

void OnlineWorld::settle() {
    int quiet = 0;
    for (int ticks = 0; quiet < kQuietTicks; ++ticks) {
        if (ticks == kMaxTicks) fail("the client keeps sending requests");
        // A request sent during the tick is waited for before the count is compared, so it is seen
        // in the same round. Any request sets quiet back to 0: after two quiet ticks and a busy
        // one, three more are needed.
        const int before = m_transport->performed;
        tick();
        http().waitUntilIdle();
        quiet = m_transport->performed == before ? quiet + 1 : 0;
    }
}

void OnlineWorld::closePopups() {
    for (int ticks = 0; BasePopUp::GetTopOpen() || BasePopUp::IsAnyMoving(); ++ticks) {
        if (ticks == kMaxTicks) fail("a popup never closes");
        // A popup that is still moving is left alone until it rests. The one below it gets its
        // turn once it is on top.
        if (BasePopUp* popup = BasePopUp::GetTopOpen(); popup && !popup->IsMoving()) popup->Close();
        tick();
    }
}

void OnlineWorld::logIn() {
    auto* client = ZivarevEvorir::getInstance();
    // A new login may replace the callback of one still pending, so the earlier one is excused
    // from running. The index is compared with the size because m_answers is emptied for each
    // input while m_lastLogin is not.
    if (client->IsLoginPending() && m_lastLogin < m_answers.size()) m_answers[m_lastLogin].mayBeDropped = true;
    // Taken before expect() is called, so that it is the index of the slot added next.
    m_lastLogin = m_answers.size();
    client->fbLoginWrapper(kLoginPermissions, expect<fbEErrorCode>([](fbEErrorCode code) {
                               if (code == fbEErrorCode::Success && FBUserDefault::getInstance()->getUser().empty())
                                   fail("a login succeeded without a player");
                           }));
}

void OnlineWorld::logInForReal() {
    // What is under way ends first, with the replies that it is due.
    settle();
    // Both servers answer genuinely for this login, which therefore has to succeed. The callback
    // writes to locals, so the login must have ended before this returns.
    const bool wasFuzzing = std::exchange(m_transport->fuzzing, false);
    bool done = false;
    ZivarevEvorir::getInstance()->fbLoginWrapper(kLoginPermissions, [&](fbEErrorCode code) {
        if (code != fbEErrorCode::Success) fail("the services refused a login");
        done = true;
    });
    settle();
    if (!done) fail("a login through the services never ended");
    m_transport->fuzzing = wasFuzzing;
}

// A second run fails on the spot, while a callback that never ran shows only in checkSettled().
void OnlineWorld::answered(std::size_t slot) {
    if (++m_answers.at(slot).times > 1) fail("a callback ran twice");
}

// Meaningful only after settle(), since callbacks still on their way would count as missing.
void OnlineWorld::checkSettled() const {
    for (const Expected& answer : m_answers) {
        if (answer.times == 0 && !answer.mayBeDropped) fail("a callback never ran");
    }
    auto* client = ZivarevEvorir::getInstance();
    if (client->IsLoginPending()) fail("a login is still pending");
    if (!director().input().isEnabled()) fail("input stays blocked");
    for (const auto& child : director().runningScene()->children()) {
        if (dynamic_cast<const ColorLayer*>(child.get())) fail("the dark cover stays");
    }
    auto* player = FBUserDefault::getInstance();
    // The stored parts are checked besides the total, because a negative part can hide in the sum:
    // 10 coins and -5 offline coins would still show 5.
    if (Wallet::getInstance()->GetCoinsCount() < 0 ||
        player->getIntegerForKey(FBUserDefault::kCoinsKey, FBUserDefault::kStartingCoins) < 0 ||
        player->getIntegerForKey(FBUserDefault::kOfflineCoinsKey) < 0) {
        fail("the coins fell below zero");
    }
}
