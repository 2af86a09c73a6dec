#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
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

// Sends `request` as it stands and returns all that comes back before the server hangs up, or before 30 s of silence.
std::string sendRaw(const Listener& listener, std::string_view request) {
    const int client = connectTo(listener.url());
    send(client, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char bytes[4096];
    pollfd watched{client, POLLIN, 0};
    for (ssize_t count = 1; count > 0 && poll(&watched, 1, 30'000) == 1;) {
        count = recv(client, bytes, sizeof bytes, 0);
        if (count > 0) reply.append(bytes, static_cast<std::size_t>(count));
    }
    close(client);
    return reply;
}

engine::HttpResponse askTime(const Listener& listener) {
    return engine::makeNetworkTransport()->perform(
        {.url = listener.url() + "/1.1/velmora/getTime", .connectTimeoutSeconds = 30, .readTimeoutSeconds = 30}, {});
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

    // Whether the server has hung up on one of them yet.
    bool anyHungUp() const {
        return std::ranges::any_of(m_sockets, [](int client) { return hungUpOn(client, 0s); });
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
    const engine::HttpResponse response = askTime(*listener);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    fmt::print("An ordinary request beside 64 slow clients took {} ms\n", took.count());
    EXPECT_EQ(response.status, kOk) << response.problem;
    // Answered while every one of them still holds its connection, where a thread kept by one would wait for its
    // deadline.
    EXPECT_FALSE(slow.anyHungUp());

    // Each has five seconds for its request, and was cut off while it still went on sending.
    const auto hungUp = slow.lastHangUp(SlowClients::kFeedingTime);
    ASSERT_TRUE(hungUp) << "a slow client still holds its connection";
    EXPECT_GT(*hungUp, Listener::kExchangeTime - 1s);
}

// Far more connections than there are threads, each slow or silent, and every ordinary request is still answered at
// once; the bound is well above them. Their deadline is far off, so that a busy machine, which answers slowly, answers
// long before it, while a thread kept by one of them would keep the requests waiting for it.
TEST(Listener, ACrowdOfSlowAndSilentClientsDelaysNobody) {
    ASSERT_GT(raiseOpenFileLimit(), 1024u);
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime,
                                          Listener::kMostConnections, Listener::kMostBodyBytes, 60s);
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
    // All answered before the first of them was cut off at its deadline.
    EXPECT_FALSE(slow.anyHungUp());
    for (const int client : idle.sockets) EXPECT_FALSE(hungUpOn(client, 0s));
}

// A connection beyond the bound is closed at once, while those within it are kept; one that ends makes room.
TEST(Listener, AConnectionBeyondTheBoundIsClosedAtOnce) {
    constexpr int kBound = 20;
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime, kBound);
    ASSERT_TRUE(listener);
    ASSERT_EQ(listener->mostConnections(), std::size_t{kBound});
    IdleClients kept(listener->url(), kBound);
    IdleClients refused(listener->url(), 1);

    EXPECT_TRUE(hungUpOn(refused.sockets[0], 60s));
    for (const int client : kept.sockets) EXPECT_FALSE(hungUpOn(client, 0s));
    EXPECT_EQ(askTime(*listener).status, 0);

    close(std::exchange(kept.sockets.back(), -1));
    EXPECT_EQ(statusWithin(*listener, 60s), kOk);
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
    ASSERT_EQ(poll(&watched, 1, 30'000), 1);
    EXPECT_EQ(std::string(told, recv(client, told, sizeof told, 0)), "HTTP/1.1 100 Continue\r\n\r\n");
    close(client);
}

// A body is read only as HTTP/1.1 frames it: by its length, or in chunks and nothing else. Chunks under another coding
// are read away and answered with 501; codings that end in anything but chunks, chunks twice, or chunks under
// HTTP/1.0 leave no telling where the body ends. Nothing refused reaches the handler.
TEST(Listener, ABodyIsReadOnlyInTheFramingsThatItUnderstands) {
    std::atomic<int> entered = 0;
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, [&](const Request& request) {
        ++entered;
        return Response{kOk, request.body};
    });
    ASSERT_TRUE(listener);
    const std::string chunks = "4\r\n{\"ti\r\n8\r\nme\":\"1\"}\r\n0\r\n\r\n";
    const std::string plain = R"({"time":"1"})";
    const auto post = [](std::string_view version, std::string_view fields) {
        return fmt::format("POST / HTTP/{}\r\nHost: here\r\n{}\r\n", version, fields);
    };
    const std::string unknownCoding =
        "HTTP/1.1 501 Not Implemented\r\nConnection: close\r\nContent-Length: 54\r\n"
        "Content-Type: application/json\r\n\r\n"
        R"({"error":{"message":"The transfer coding is unknown"}})";
    const std::string unknownLength = "HTTP/1.1 400 Bad Request\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {post("1.1", "Transfer-Encoding: gzip, chunked\r\n") + chunks, unknownCoding},
        {post("1.1", "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n") + chunks, unknownCoding},
        {post("1.1", "Transfer-Encoding: gzip\r\n") + plain, unknownLength},
        {post("1.1", "Transfer-Encoding: chunked, gzip\r\n") + chunks, unknownLength},
        {post("1.1", "Transfer-Encoding: chunked, chunked\r\n") + chunks, unknownLength},
        {post("1.1", "Transfer-Encoding: identity\r\nContent-Length: 12\r\n") + plain, unknownLength},
        {post("1.1", "Transfer-Encoding: chunked\r\nContent-Length: 12\r\n") + chunks, unknownLength},
        {post("1.0", "Transfer-Encoding: chunked\r\n") + chunks, unknownLength},
    };
    for (const auto& [request, reply] : cases) EXPECT_THAT(sendRaw(*listener, request), StartsWith(reply)) << request;
    EXPECT_EQ(entered.load(), 0);

    // The coding's name is read whatever its case, and a body in chunks alone is read as ever.
    EXPECT_THAT(sendRaw(*listener, post("1.1", "Transfer-Encoding: Chunked\r\n") + chunks),
                EndsWith("\r\n\r\n" + plain));
}

// A connection on which `request` has been sent whole, or -1.
int sendOnly(const Listener& listener, std::string_view request) {
    const int client = connectTo(listener.url());
    send(client, request.data(), request.size(), MSG_NOSIGNAL);
    return client;
}

// Waits for `count` to reach `least`, up to a minute.
bool reaches(const std::atomic<int>& count, int least) {
    for (const auto until = Clock::now() + 60s; count.load() < least && Clock::now() < until;) {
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
    EXPECT_EQ(poll(&watched, 1, 60'000), 1);
    close(holder);
    std::string reply;
    for (const auto until = Clock::now() + 60s; !reply.ends_with("600") && Clock::now() < until;) {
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

// Whether `client` has something to read within a limit far beyond any healthy run, or a busy machine's.
bool readableWithin(int client, Clock::duration within = 300s) {
    pollfd watched{client, POLLIN, 0};
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(within).count();
    return poll(&watched, 1, static_cast<int>(wait)) == 1;
}

// A body far over the cap is read away to its end and refused, in reads that each take in all that has come of it, so
// that it costs a few thousand: read a few hundred bytes at a time, the same body costs hundreds of thousands, which
// keep the threads from every other connection. The deadline is far off, so that a busy machine, which sends the body
// slowly, does not cut it short.
TEST(Listener, AHugeBodyIsReadAwayCheaplyAndRefused) {
    constexpr std::size_t kHuge = 200 << 20;
    // A read takes in as much as has come, up to 64 KiB, and one of a few hundred bytes waits for what comes next.
    // However the body comes, a read takes several kilobytes on the whole.
    constexpr std::size_t kLeastBytesARead = 4 << 10;
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime,
                                          Listener::kMostConnections, Listener::kMostBodyBytes, 600s);
    ASSERT_TRUE(listener);
    const std::size_t readsBefore = listener->bodyReads();
    const int client = sendOnly(*listener, postHeadOf(kHuge));
    std::jthread sender([client] {
        const std::string piece(1 << 20, 'x');
        for (std::size_t left = kHuge; left > 0;) {
            const ssize_t count = send(client, piece.data(), std::min(piece.size(), left), MSG_NOSIGNAL);
            if (count <= 0) return;
            left -= static_cast<std::size_t>(count);
        }
    });

    const bool answered = readableWithin(client);
    char reply[64] = "";
    const auto got = answered ? recv(client, reply, sizeof reply - 1, 0) : 0;
    // The body is read to its end before the answer goes out.
    const std::size_t reads = listener->bodyReads() - readsBefore;
    shutdown(client, SHUT_RDWR);
    sender.join();
    close(client);
    fmt::print("A body of 200 MiB was read away in {} reads, {} bytes each on the whole\n", reads,
               kHuge / std::max<std::size_t>(reads, 1));
    ASSERT_TRUE(answered);
    EXPECT_THAT(std::string(reply, std::max<ssize_t>(got, 0)), StartsWith("HTTP/1.1 413 "));
    EXPECT_LT(reads, kHuge / kLeastBytesARead);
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

// How many connections wait in the system's queue for the listener at `url` to take them, as the system's table of
// sockets has it; -1 where it has none.
int waitingToBeTaken(const std::string& url) {
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    constexpr const char* kListening = "0A";
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        if (state == kListening && std::stoi(local.substr(local.find(':') + 1), nullptr, 16) == port) {
            return std::stoi(queues.substr(queues.find(':') + 1), nullptr, 16);
        }
    }
    return -1;
}

// A crowd that sends large bodies as fast as it can keeps an ordinary request waiting for about half a round of their
// bodies, well within the game's time-outs. How long that takes on the clock depends on the machine and how busy it is,
// so the wait is counted in the crowd's own bodies, those answered while the request waits: a newcomer taken only one
// connection a turn waits for nearly all of the crowd's, one round. What each body costs in processor time hardly
// depends on the machine either, and read a few hundred bytes at a time a body costs over ten times as much. The crowd
// is held nearly whole, few of them waiting to be taken as each request comes, where a few dozen taken at a turn left
// hundreds waiting.
TEST(Listener, ACrowdSendingLargeBodiesDelaysNobodyForLong) {
    constexpr int kCrowd = 1000;
    constexpr int kRequests = 11;
    constexpr int kMostBodiesMeanwhile = kCrowd * 85 / 100;
    constexpr int kMostWaiting = kCrowd / 4;
    ASSERT_GT(raiseOpenFileLimit(), 2500u);
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime);
    ASSERT_TRUE(listener);
    BodySenders crowd(listener->url(), kCrowd);
    std::this_thread::sleep_for(1s);

    const Clock::duration spentBefore = processorTime();
    const int answeredBefore = crowd.answered();
    std::vector<int> meanwhile;
    std::vector<int> waiting;
    auto slowest = Clock::duration::zero();
    for (int i = 0; i < kRequests; ++i) {
        waiting.push_back(waitingToBeTaken(listener->url()));
        const Clock::time_point asked = Clock::now();
        const int answeredAsAsked = crowd.answered();
        // Far outer limits: the bound is the count.
        const engine::HttpResponse response = engine::makeNetworkTransport()->perform(
            {.url = listener->url() + "/1.1/velmora/getTime", .connectTimeoutSeconds = 60, .readTimeoutSeconds = 60},
            {});
        meanwhile.push_back(crowd.answered() - answeredAsAsked);
        slowest = std::max(slowest, Clock::now() - asked);
        EXPECT_EQ(response.status, kOk) << response.problem;
        std::this_thread::sleep_for(50ms);
    }
    const int bodies = crowd.answered() - answeredBefore;
    const auto spentOnEach = (processorTime() - spentBefore) / std::max(bodies, 1);
    std::ranges::sort(meanwhile);
    std::ranges::sort(waiting);
    const int typical = meanwhile[kRequests / 2];
    const int typicalWaiting = waiting[kRequests / 2];
    fmt::print(
        "The slowest of {} requests beside 1,000 clients sending 256 KiB bodies took {} ms; while one waited, {} of "
        "their bodies were answered, at most {}; {} bodies were answered meanwhile, at {} us of processor time each; "
        "{} of the crowd waited to be taken as a request came, at most {}\n",
        kRequests, std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(), typical, meanwhile.back(),
        bodies, std::chrono::duration_cast<std::chrono::microseconds>(spentOnEach).count(), typicalWaiting,
        waiting.back());
    EXPECT_GT(bodies, 1000);
    EXPECT_LE(typical, kMostBodiesMeanwhile);
    EXPECT_GE(waiting.front(), 0) << "the listener is not in the system's table";
    EXPECT_LE(typicalWaiting, kMostWaiting);
    EXPECT_LT(spentOnEach, 4ms);
}

// Clients who connect, send a few bytes and leave at once, on threads of their own, as fast as the system lets them.
// Each leaves a connection behind in the listener's queue, ready at once, so the queue never empties while they go on.
class ConnectFlood {
public:
    ConnectFlood(const std::string& url, int threads, int connectionsEach) {
        for (int i = 0; i < threads; ++i) {
            m_threads.emplace_back([this, url, connectionsEach](const std::stop_token& stop) {
                for (int sent = 0; sent < connectionsEach && !stop.stop_requested(); ++sent) {
                    const int client = connectTo(url);
                    send(client, "GET / HTTP/1", 12, MSG_NOSIGNAL);
                    close(client);
                }
                ++m_done;
            });
        }
    }

    bool isOver() const { return m_done.load() == static_cast<int>(m_threads.size()); }

private:
    std::atomic<int> m_done = 0;
    std::vector<std::jthread> m_threads;
};

// A flood of clients who connect and leave at once is taken no faster than it is served, so it never piles up towards
// the bound, which would refuse everyone else: every ordinary request beside it is answered. The bound is low, so
// that a flood taken as fast as it comes reaches it within a moment.
TEST(Listener, AConnectFloodLeavesRoomForEveryoneElse) {
    constexpr int kBound = 400;
    ASSERT_GT(raiseOpenFileLimit(), 1024u);
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime, kBound);
    ASSERT_TRUE(listener);
    ASSERT_EQ(listener->mostConnections(), std::size_t{kBound});
    const ConnectFlood flood(listener->url(), 16, 2000);

    int asked = 0;
    for (const auto until = Clock::now() + 120s; (!flood.isOver() || asked < 20) && Clock::now() < until; ++asked) {
        // A full queue makes a newcomer's connect wait for the system to try again, which takes seconds; a refusal
        // comes at once.
        const engine::HttpResponse response = engine::makeNetworkTransport()->perform(
            {.url = listener->url() + "/1.1/velmora/getTime", .connectTimeoutSeconds = 60, .readTimeoutSeconds = 60},
            {});
        ASSERT_EQ(response.status, kOk) << "request " << asked << ": " << response.problem;
    }
    fmt::print("{} ordinary requests were answered beside a flood of 32,000 connections\n", asked);
}

// The bytes that the allocator has handed out in this process.
std::size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Clients that each send the headers of a large body and a small part of it, and then wait.
struct StalledClients {
    StalledClients(const Listener& listener, int count, std::size_t sent) {
        const std::string part = postHeadOf(256 << 10) + std::string(sent, 'x');
        for (int i = 0; i < count; ++i) clients.sockets.push_back(sendOnly(listener, part));
    }
    IdleClients clients{"", 0};
};

// Waits, far beyond any healthy run, until what `measure` gives has reached `least`.
template <class Measure>
bool reachesWithin(Measure measure, double least, Clock::duration within = 60s) {
    for (const auto until = Clock::now() + within; measure() < least && Clock::now() < until;) {
        std::this_thread::sleep_for(10ms);
    }
    return measure() >= least;
}

// A connection that has stalled in the middle of its body holds the bytes it sent and little beside them, not room
// for the reads of a body that has not come.
TEST(Listener, AStalledCrowdHoldsWhatItSentAndLittleMore) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers bring an allocator of their own";
#endif
    constexpr int kCrowd = 500;
    constexpr std::size_t kSent = 8 << 10;
    constexpr std::size_t kMostEach = 2 * kSent + (8 << 10);
    ASSERT_GT(raiseOpenFileLimit(), 1024u);
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime,
                                          Listener::kMostConnections, Listener::kMostBodyBytes, 600s);
    ASSERT_TRUE(listener);
    const double before = static_cast<double>(bytesInUse());
    const StalledClients stalled(*listener, kCrowd, kSent);

    ASSERT_TRUE(reachesWithin([&] { return bytesInUse() - before; }, double{kCrowd * kSent}));
    const double each = (static_cast<double>(bytesInUse()) - before) / kCrowd;
    fmt::print("A connection stalled after {} bytes of its body holds {:.0f} bytes\n", kSent, each);
    EXPECT_LT(each, double{kMostEach});
}

double residentBytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * getpagesize();
}

// Once a crowd that held large bodies has gone, the memory that it used goes back to the system, and does not wait in
// the allocator for another crowd.
TEST(Listener, MemoryGoesBackOnceACrowdHasGone) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers bring an allocator of their own";
#endif
    constexpr int kCrowd = 1000;
    constexpr std::size_t kSent = 48 << 10;
    constexpr double kMegabyte = 1 << 20;
    ASSERT_GT(raiseOpenFileLimit(), 1024u);
    const auto listener = Listener::start(Listener::kLoopback, Listener::kAnyFreePort, answerTime,
                                          Listener::kMostConnections, Listener::kMostBodyBytes, 600s);
    ASSERT_TRUE(listener);
    listener->giveMemoryBackAfterCrowds();
    // What earlier tests freed goes back first, so that the crowd's bodies take pages of their own.
    malloc_trim(0);
    const double before = residentBytes();
    {
        const StalledClients stalled(*listener, kCrowd, kSent);
        ASSERT_TRUE(reachesWithin([&] { return residentBytes() - before; }, kCrowd * kSent * 0.9))
            << "the crowd's bodies never came in";
    }
    const bool gaveBack = reachesWithin([&] { return before + 16 * kMegabyte - residentBytes(); }, 0);
    fmt::print("Once a crowd of {} has gone, {:.1f} MB more than before it came is held\n", kCrowd,
               (residentBytes() - before) / kMegabyte);
    EXPECT_TRUE(gaveBack);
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

    EXPECT_EQ(statusWithin(*listener, 60s), kOk);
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
// handler at work, and each of them is hung up on. It waits for the handler at work, but neither for those waiting for
// the pool nor for the deadlines, which are ten minutes off.
TEST(Listener, EndsWithConnectionsAtEveryStage) {
    std::atomic<int> entered = 0;
    auto listener = Listener::start(
        Listener::kLoopback, Listener::kAnyFreePort,
        [&](const Request& request) {
            ++entered;
            std::this_thread::sleep_for(300ms);
            return answerTime(request);
        },
        Listener::kMostConnections, Listener::kMostBodyBytes, 600s);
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
    EXPECT_LT(Clock::now() - ending, 60s);
    EXPECT_LT(entered.load(), 6);
    for (const IdleClients* group : {&silent, &asked}) {
        for (const int client : group->sockets) EXPECT_TRUE(endsWithin(client, 60s));
    }
}

}  // namespace
