#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <optional>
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

std::string postHeadOf(std::size_t bytes) {
    return fmt::format("POST / HTTP/1.1\r\nHost: here\r\nContent-Length: {}\r\n\r\n", bytes);
}

std::string postOf(std::size_t bytes, char fill) {
    return postHeadOf(bytes) + std::string(bytes, fill);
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

// The processor time that the whole process has taken so far. Unlike the time on the clock, a busy machine hardly
// changes what a piece of work takes of it.
Clock::duration processorTime() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

// A body far over the cap is read away to its end and refused, at a cost in reads so small that the refusal comes
// long before the deadline. Read a few hundred bytes at a time, the same body costs seconds of processor time.
TEST(Listener, AHugeBodyIsReadAwayCheaplyAndRefused) {
    constexpr std::size_t kHuge = 200 << 20;
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime);
    ASSERT_TRUE(listener);
    const int client = sendOnly(*listener, postHeadOf(kHuge));
    const Clock::duration spentBefore = processorTime();
    const Clock::time_point sent = Clock::now();
    std::jthread sender([client] {
        const std::string piece(1 << 20, 'x');
        for (std::size_t left = kHuge; left > 0;) {
            const ssize_t count = send(client, piece.data(), std::min(piece.size(), left), MSG_NOSIGNAL);
            if (count <= 0) return;
            left -= static_cast<std::size_t>(count);
        }
    });

    pollfd watched{client, POLLIN, 0};
    char reply[64] = "";
    ASSERT_EQ(poll(&watched, 1, 8000), 1);
    const auto got = recv(client, reply, sizeof reply - 1, 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(processorTime() - spentBefore);
    shutdown(client, SHUT_RDWR);
    sender.join();
    close(client);
    fmt::print("A body of 200 MiB was refused after {} ms, at {} ms of processor time\n", took.count(), spent.count());
    EXPECT_THAT(std::string(reply, std::max<ssize_t>(got, 0)), StartsWith("HTTP/1.1 413 "));
    EXPECT_LT(spent, 1500ms);
}

// Clients on loopback that each send a request with a body of 256 KiB, read the answer and start again, as fast as
// they can, from a few threads of their own, until they are destroyed.
class BodySenders {
public:
    BodySenders(const std::string& url, int count) : m_request(postHeadOf(256 << 10) + std::string(256 << 10, 'x')) {
        constexpr int kThreads = 4;
        for (int i = 0; i < kThreads; ++i) {
            m_threads.emplace_back(
                [this, url, share = count / kThreads](const std::stop_token& stop) { send(url, share, stop); });
        }
    }

    // Requests answered so far.
    int answered() const { return m_answered.load(); }

private:
    struct Sender {
        int socket = -1;
        std::size_t sent = 0;
    };

    void send(const std::string& url, int count, const std::stop_token& stop) {
        std::vector<Sender> senders(static_cast<std::size_t>(count));
        std::vector<pollfd> watched(senders.size());
        while (!stop.stop_requested()) {
            for (std::size_t i = 0; i < senders.size(); ++i) {
                Sender& sender = senders[i];
                if (sender.socket < 0) {
                    sender = {connectTo(url), 0};
                    fcntl(sender.socket, F_SETFL, O_NONBLOCK);
                }
                const bool isSending = sender.sent < m_request.size();
                watched[i] = {sender.socket, static_cast<short>(isSending ? POLLOUT : POLLIN), 0};
            }
            if (poll(watched.data(), watched.size(), 50) <= 0) continue;
            for (std::size_t i = 0; i < senders.size(); ++i) {
                if (watched[i].revents != 0) step(senders[i]);
            }
        }
        for (const Sender& sender : senders) close(sender.socket);
    }

    // Sends what the socket takes, or once all is sent reads the answer away; starts again once the server hangs up.
    void step(Sender& sender) {
        char bytes[4096];
        const bool isSending = sender.sent < m_request.size();
        const ssize_t count = isSending ? ::send(sender.socket, m_request.data() + sender.sent,
                                                 m_request.size() - sender.sent, MSG_NOSIGNAL)
                                        : recv(sender.socket, bytes, sizeof bytes, 0);
        if (count > 0 && isSending) sender.sent += static_cast<std::size_t>(count);
        if (count > 0 || (count < 0 && errno == EAGAIN)) return;
        if (!isSending && count == 0) ++m_answered;
        close(std::exchange(sender.socket, -1));
    }

    const std::string m_request;
    std::atomic<int> m_answered = 0;
    std::vector<std::jthread> m_threads;
};

// A crowd that sends large bodies as fast as it can keeps an ordinary request waiting for about a round of their
// reads, well within the game's time-outs. How long that round takes on the clock depends on the machine and how busy
// it is; what each body costs in processor time hardly does, and read a few hundred bytes at a time a body costs over
// ten times as much.
TEST(Listener, ACrowdSendingLargeBodiesDelaysNobodyForLong) {
    ASSERT_GT(raiseOpenFileLimit(), 2500u);
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime);
    ASSERT_TRUE(listener);
    BodySenders crowd(listener->url(), 1000);
    std::this_thread::sleep_for(1s);

    const Clock::duration spentBefore = processorTime();
    const int answeredBefore = crowd.answered();
    auto slowest = Clock::duration::zero();
    for (int i = 0; i < 10; ++i) {
        const Clock::time_point asked = Clock::now();
        const engine::HttpResponse response = engine::makeNetworkTransport()->perform(
            {.url = listener->url() + "/1.1/velmora/getTime", .connectTimeoutSeconds = 10, .readTimeoutSeconds = 20},
            {});
        slowest = std::max(slowest, Clock::now() - asked);
        EXPECT_EQ(response.status, kOk) << response.problem;
        std::this_thread::sleep_for(50ms);
    }
    const int bodies = crowd.answered() - answeredBefore;
    const auto spentOnEach = (processorTime() - spentBefore) / std::max(bodies, 1);
    fmt::print(
        "The slowest of ten requests beside 1,000 clients sending 256 KiB bodies took {} ms; {} bodies were "
        "answered meanwhile, at {} us of processor time each\n",
        std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(), bodies,
        std::chrono::duration_cast<std::chrono::microseconds>(spentOnEach).count());
    EXPECT_GT(bodies, 1000);
    EXPECT_LT(spentOnEach, 4ms);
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
