#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/Http.h"
#include "services/Listener.h"

using namespace services;
using namespace std::chrono_literals;
using namespace testing;
using Clock = std::chrono::steady_clock;

namespace {

// A connection on loopback to the listener at `url` that has sent nothing yet, or -1.
int connectTo(const std::string& url) {
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1))),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_TRUE(client >= 0 && connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    return client;
}

// Connections that say nothing, closed with it.
struct IdleClients {
    IdleClients(const std::string& url, int count) {
        for (int i = 0; i < count; ++i) sockets.push_back(connectTo(url));
    }
    ~IdleClients() {
        for (const int client : sockets) close(client);
    }
    std::vector<int> sockets;
};

// Whether the server closes `client` within `within`, having sent nothing on it.
bool hungUpOn(int client, Clock::duration within) {
    pollfd watched{client, POLLIN, 0};
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(within).count();
    char byte = 0;
    return poll(&watched, 1, static_cast<int>(wait)) == 1 && recv(client, &byte, 1, MSG_DONTWAIT) <= 0;
}

Response answerTime(const Request&) {
    return Response{kOk, R"({"time":"1"})"};
}

// Sends `request` as it stands and returns all that comes back before the server hangs up, or before 3 s.
std::string sendRaw(const Listener& listener, std::string_view request) {
    const int client = connectTo(listener.url());
    send(client, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char bytes[4096];
    pollfd watched{client, POLLIN, 0};
    for (ssize_t count = 1; count > 0 && poll(&watched, 1, 3000) == 1;) {
        count = recv(client, bytes, sizeof bytes, 0);
        if (count > 0) reply.append(bytes, static_cast<std::size_t>(count));
    }
    close(client);
    return reply;
}

engine::HttpResponse askTime(const Listener& listener) {
    return engine::makeNetworkTransport()->perform(
        {.url = listener.url() + "/1.1/velmora/getTime", .connectTimeoutSeconds = 3, .readTimeoutSeconds = 3}, {});
}

// Asks again and again until the listener answers, or `within` has passed. Returns the last status.
int statusWithin(const Listener& listener, Clock::duration within) {
    int status = 0;
    for (const auto until = Clock::now() + within; status != kOk && Clock::now() < until;
         std::this_thread::sleep_for(20ms)) {
        status = askTime(listener).status;
    }
    return status;
}

// Clients on loopback that each send a request one byte a second, all from one thread, which gives up after 12 s
// whatever happens.
class SlowClients {
public:
    static constexpr auto kFeedingTime = 12s;

    SlowClients(const std::string& url, int count) : m_start(Clock::now()) {
        for (int i = 0; i < count; ++i) {
            const int client = connectTo(url);
            if (client >= 0) m_sockets.push_back(client);
        }
        m_feeder = std::jthread([this](const std::stop_token& stop) { feed(stop); });
    }

    ~SlowClients() {
        m_feeder = {};
        for (const int client : m_sockets) close(client);
    }

    // How long after the start the server had hung up on the last of them, or nothing if one is still open at `until`.
    std::optional<Clock::duration> lastHangUp(Clock::duration until) {
        Clock::time_point last = m_start;
        for (const int client : m_sockets) {
            for (char byte = 0;;) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_start + until - Clock::now());
                pollfd watched{client, POLLIN, 0};
                if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
                if (recv(client, &byte, 1, MSG_DONTWAIT) <= 0) break;
            }
            last = std::max(last, Clock::now());
        }
        return last - m_start;
    }

private:
    void feed(const std::stop_token& stop) {
        static constexpr std::string_view kRequest = "GET /1.1/velmora/getTime HTTP/1.1\r\nHost: here\r\n\r\n";
        for (std::size_t sent = 0; sent < kRequest.size() && Clock::now() < m_start + kFeedingTime; ++sent) {
            for (const int client : m_sockets) send(client, &kRequest[sent], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            for (const auto next = Clock::now() + 1s; Clock::now() < next; std::this_thread::sleep_for(20ms)) {
                if (stop.stop_requested()) return;
            }
        }
    }

    Clock::time_point m_start;
    std::vector<int> m_sockets;
    std::jthread m_feeder;
};

TEST(Listener, SixtyFourSlowClientsDelayNobodyAndAreCutOffInTime) {
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, [](const Request&) {
        return Response{kOk, R"({"time":"1"})"};
    });
    ASSERT_TRUE(listener);
    SlowClients slow(listener->url(), 64);
    std::this_thread::sleep_for(1500ms);

    const Clock::time_point asked = Clock::now();
    const engine::HttpResponse response = engine::makeNetworkTransport()->perform(
        {.url = listener->url() + "/1.1/velmora/getTime", .connectTimeoutSeconds = 3, .readTimeoutSeconds = 3}, {});
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    fmt::print("An ordinary request beside 64 slow clients took {} ms\n", took.count());
    EXPECT_EQ(response.status, kOk) << response.problem;
    EXPECT_LT(took, 2s);

    // Each has five seconds for its request, and went on sending for longer.
    const auto hungUp = slow.lastHangUp(8s);
    ASSERT_TRUE(hungUp) << "a slow client still holds its connection";
    EXPECT_GT(*hungUp, 4s);
}

// Far more connections than there are threads, each slow or silent, and every ordinary request is still answered at
// once; the bound is well above them.
TEST(Listener, ACrowdOfSlowAndSilentClientsDelaysNobody) {
    ASSERT_GT(raiseOpenFileLimit(), 1024u);
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime);
    ASSERT_TRUE(listener);
    ASSERT_GT(listener->mostConnections(), 500u);
    SlowClients slow(listener->url(), 150);
    IdleClients idle(listener->url(), 300);
    std::this_thread::sleep_for(1500ms);

    auto slowest = Clock::duration::zero();
    for (int i = 0; i < 10; ++i) {
        const Clock::time_point asked = Clock::now();
        const engine::HttpResponse response = askTime(*listener);
        slowest = std::max(slowest, Clock::now() - asked);
        EXPECT_EQ(response.status, kOk) << response.problem;
    }
    fmt::print("The slowest of ten requests beside 450 slow and silent clients took {} ms\n",
               std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count());
    EXPECT_LT(slowest, 1s);
}

// A connection beyond the bound is closed at once, while those within it are kept; one that ends makes room.
TEST(Listener, AConnectionBeyondTheBoundIsClosedAtOnce) {
    constexpr int kBound = 20;
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime, kBound);
    ASSERT_TRUE(listener);
    ASSERT_EQ(listener->mostConnections(), std::size_t{kBound});
    IdleClients kept(listener->url(), kBound);
    IdleClients refused(listener->url(), 1);

    EXPECT_TRUE(hungUpOn(refused.sockets[0], 2s));
    for (const int client : kept.sockets) EXPECT_FALSE(hungUpOn(client, 0s));
    EXPECT_EQ(askTime(*listener).status, 0);

    close(std::exchange(kept.sockets.back(), -1));
    EXPECT_EQ(statusWithin(*listener, 2s), kOk);
}

// Replies are HTTP/1.1 whatever the request spoke, close the connection and list their headers by name.
TEST(Listener, RepliesHaveOneFormWhateverTheRequest) {
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, [](const Request& request) {
        return Response{kOk, request.method == "POST" ? request.body : R"({"time":"1"})"};
    });
    ASSERT_TRUE(listener);
    const std::string answered =
        "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 12\r\n"
        "Content-Type: application/json\r\n\r\n";
    const std::string refused = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    const std::pair<std::string_view, std::string> cases[] = {
        {"GET /1.1/velmora/getTime HTTP/1.0\r\n\r\n", answered + R"({"time":"1"})"},
        {"HEAD / HTTP/1.1\r\nHost: here\r\n\r\n", answered},
        {"POST / HTTP/1.1\r\nHost: here\r\nTransfer-Encoding: "
         "chunked\r\n\r\n4\r\n{\"ti\r\n8\r\nme\":\"1\"}\r\n0\r\n\r\n",
         answered + R"({"time":"1"})"},
        {"BREW / HTTP/1.1\r\nHost: here\r\n\r\n", refused},
        {"nothing like HTTP\r\n\r\n", refused},
    };
    for (const auto& [request, reply] : cases) EXPECT_EQ(sendRaw(*listener, request), reply) << request;

    // A client that waits to be told before it sends its body is told at once.
    const int client = connectTo(listener->url());
    const std::string_view head = "POST / HTTP/1.1\r\nHost: here\r\nExpect: 100-continue\r\nContent-Length: 12\r\n\r\n";
    send(client, head.data(), head.size(), MSG_NOSIGNAL);
    pollfd watched{client, POLLIN, 0};
    char told[64] = "";
    ASSERT_EQ(poll(&watched, 1, 500), 1);
    EXPECT_EQ(std::string(told, recv(client, told, sizeof told, 0)), "HTTP/1.1 100 Continue\r\n\r\n");
    close(client);
}

// A connection on which `request` has been sent whole, or -1.
int sendOnly(const Listener& listener, std::string_view request) {
    const int client = connectTo(listener.url());
    send(client, request.data(), request.size(), MSG_NOSIGNAL);
    return client;
}

// Waits up to 2 s for `count` to reach `least`.
bool reaches(const std::atomic<int>& count, int least) {
    for (const auto until = Clock::now() + 2s; count.load() < least && Clock::now() < until;) {
        std::this_thread::sleep_for(5ms);
    }
    return count.load() >= least;
}

std::string postOf(std::size_t bytes, char fill) {
    return fmt::format("POST / HTTP/1.1\r\nHost: here\r\nContent-Length: {}\r\n\r\n{}", bytes,
                       std::string(bytes, fill));
}

// The bodies held at once share one bound: a body that finds no room is answered as busy, and the room comes back
// once the body that holds it has been answered.
TEST(Listener, ABodyBeyondTheSharedBoundIsAnsweredAsBusy) {
    constexpr std::size_t kRoom = 1000;
    std::atomic<int> entered = 0;
    std::promise<void> go;
    const auto listener = Listener::start(
        Listener::kLoopback, Listener::kAnyFreePort,
        [&, released = go.get_future().share()](const Request& request) {
            ++entered;
            if (request.body.starts_with('w')) released.wait();
            return Response{kOk, std::to_string(request.body.size())};
        },
        Listener::kMostConnections, kRoom);
    ASSERT_TRUE(listener);

    const int holder = sendOnly(*listener, postOf(600, 'w'));
    ASSERT_TRUE(reaches(entered, 1));
    EXPECT_THAT(sendRaw(*listener, postOf(600, 'x')), StartsWith("HTTP/1.1 503 Service Unavailable\r\n"));
    EXPECT_THAT(sendRaw(*listener, postOf(400, 'x')), EndsWith("\r\n\r\n400"));

    go.set_value();
    pollfd watched{holder, POLLIN, 0};
    EXPECT_EQ(poll(&watched, 1, 2000), 1);
    close(holder);
    std::string reply;
    for (const auto until = Clock::now() + 2s; !reply.ends_with("600") && Clock::now() < until;) {
        reply = sendRaw(*listener, postOf(600, 'x'));
    }
    EXPECT_THAT(reply, EndsWith("\r\n\r\n600"));
}

// A client that goes away before its answer is ready gives its place back once the answer has found nobody.
TEST(Listener, AClientThatLeavesBeforeItsAnswerGivesBackItsPlace) {
    const auto listener = Listener::start(
        Listener::kLoopback, Listener::kAnyFreePort,
        [](const Request& request) {
            std::this_thread::sleep_for(200ms);
            return answerTime(request);
        },
        1);
    ASSERT_TRUE(listener);
    close(sendOnly(*listener, "GET /1.1/velmora/getTime HTTP/1.1\r\nHost: here\r\n\r\n"));

    EXPECT_EQ(statusWithin(*listener, 3s), kOk);
}

// Whether the server ends `client` within `within`, whatever it sent before.
bool endsWithin(int client, Clock::duration within) {
    char bytes[256];
    for (const auto until = Clock::now() + within; Clock::now() < until;) {
        pollfd watched{client, POLLIN, 0};
        if (poll(&watched, 1, 10) == 1 && recv(client, bytes, sizeof bytes, MSG_DONTWAIT) <= 0) return true;
    }
    return false;
}

// The listener ends at once with connections at every stage: silent, half sent, waiting for the pool and with a
// handler at work, and each of them is hung up on.
TEST(Listener, EndsWithConnectionsAtEveryStage) {
    std::atomic<int> entered = 0;
    auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, [&](const Request& request) {
        ++entered;
        std::this_thread::sleep_for(300ms);
        return answerTime(request);
    });
    ASSERT_TRUE(listener);
    IdleClients silent(listener->url(), 3);
    IdleClients asked(listener->url(), 0);
    asked.sockets.push_back(sendOnly(*listener, "GET /1.1/velmora/getTime HTTP/1.1\r\nHo"));
    for (int i = 0; i < 6; ++i) {
        asked.sockets.push_back(sendOnly(*listener, "GET /1.1/velmora/getTime HTTP/1.1\r\nHost: here\r\n\r\n"));
    }
    ASSERT_TRUE(reaches(entered, 1));

    const Clock::time_point ending = Clock::now();
    listener.reset();
    EXPECT_LT(Clock::now() - ending, 1s);
    EXPECT_LT(entered.load(), 6);
    for (const IdleClients* group : {&silent, &asked}) {
        for (const int client : group->sockets) EXPECT_TRUE(endsWithin(client, 1s));
    }
}

}  // namespace
