#include "services/Listener.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <httplib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace services {
namespace {

using Clock = std::chrono::steady_clock;

// Each connection has a worker of its own, so that clients who take their time hold up nobody else. Workers start as
// connections need them and then stay; a connection beyond the last waits for one to come free.
constexpr std::size_t kMaxWorkers = 128;
// How long a client may take to send its whole request, and then to take the whole reply.
constexpr auto kExchangeTime = std::chrono::seconds(5);
// Connections that the system holds until they are taken. The library's own few would turn a crowd away for seconds.
constexpr int kBacklog = 256;

class Workers final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (m_idle < m_jobs.size() && m_threads.size() < kMaxWorkers) m_threads.emplace_back([this] { work(); });
        m_changed.notify_one();
    }

    // The library calls it once, after the last job has come.
    void shutdown() override {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }

private:
    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_changed.wait(lock, [this] { return !m_jobs.empty() || m_closing; });
            --m_idle;
            if (m_jobs.empty()) return;
            const std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_closing = false;
};

// One connection, on which the request must have come in whole by one deadline, and the reply gone out by another
// that starts with it. A read or write that would wait past its deadline fails, as does every one once the listener
// closes.
class TimedStream final : public httplib::Stream {
public:
    TimedStream(int socket, int closing)
        : m_socket(socket), m_closing(closing), m_readDeadline(Clock::now() + kExchangeTime) {}

    bool is_readable() const override { return waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    ssize_t read(char* bytes, size_t size) override {
        for (;;) {
            if (!waitFor(POLLIN)) return -1;
            const ssize_t count = recv(m_socket, bytes, size, MSG_DONTWAIT);
            if (count >= 0 || (errno != EAGAIN && errno != EINTR)) return count;
        }
    }

    ssize_t write(const char* bytes, size_t size) override {
        for (;;) {
            if (!waitFor(POLLOUT)) return -1;
            const ssize_t count = send(m_socket, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count >= 0 || (errno != EAGAIN && errno != EINTR)) return count;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { describe(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { describe(getsockname, ip, port); }
    socket_t socket() const override { return m_socket; }

private:
    // The reply's time starts when it does.
    Clock::time_point deadlineFor(short event) const {
        if (event != POLLOUT) return m_readDeadline;
        if (!m_writeDeadline) m_writeDeadline = Clock::now() + kExchangeTime;
        return *m_writeDeadline;
    }

    bool waitFor(short event) const {
        const Clock::time_point deadline = deadlineFor(event);
        pollfd watched[] = {{m_socket, event, 0}, {m_closing, POLLIN, 0}};
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            const int ready = poll(watched, std::size(watched), static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            return ready > 0 && watched[1].revents == 0 && (watched[0].revents & (event | POLLHUP | POLLERR)) != 0;
        }
    }

    void describe(int (*ask)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        char text[INET6_ADDRSTRLEN] = "";
        port = 0;
        if (ask(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            if (address.ss_family == AF_INET) {
                const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
                inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
                port = ntohs(v4.sin_port);
            } else if (address.ss_family == AF_INET6) {
                const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
                inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
                port = ntohs(v6.sin6_port);
            }
        }
        ip = text;
    }

    int m_socket;
    int m_closing;
    Clock::time_point m_readDeadline;
    mutable std::optional<Clock::time_point> m_writeDeadline;
};

// The library's server, with one request to a connection and every exchange bounded in time.
class BoundedServer final : public httplib::Server {
public:
    explicit BoundedServer(int closing) : m_closing(closing) {
        new_task_queue = [] { return new Workers; };
    }

    // Once the port is bound.
    bool widenBacklog() { return ::listen(svr_sock_, kBacklog) == 0; }

private:
    // In place of the library's own, which gives each read a time-out of its own: a client that sent a byte at a time
    // would keep its worker for ever.
    bool process_and_close_socket(socket_t socket) override {
        TimedStream stream(socket, m_closing);
        bool closed = false;
        const bool answered = process_request(stream, true, closed, nullptr);
        ::shutdown(socket, SHUT_RDWR);
        close(socket);
        return answered;
    }

    int m_closing;
};

void answer(httplib::Response& out, const Response& response) {
    out.status = response.status;
    out.set_content(response.body, response.contentType);
}

// The library would inflate and parse bodies by their headers, and route by a decoded path. The handler wants the
// request as it was sent: the game labels Base64 text as "deflate".
void keepRaw(httplib::Request& request) {
    request.headers.erase("Content-Encoding");
    request.headers.erase("Content-Type");
    request.ranges.clear();
    request.path = "/";
}

Response answerPost(const Listener::Handler& handler, const httplib::Request& in, const httplib::ContentReader& read) {
    Request request{in.method, in.target};
    bool tooLong = false;
    // What is over the cap is read and dropped, so that the client is still there to hear the refusal.
    const bool whole = read([&](const char* bytes, std::size_t count) {
        tooLong = tooLong || request.body.size() + count > Request::kMaxBodySize;
        if (!tooLong) request.body.append(bytes, count);
        return true;
    });
    if (tooLong) return errorResponse(kTooLarge, "The request is too long");
    return whole ? handler(request) : errorResponse(kBadRequest, "The request was cut short");
}

}  // namespace

Listener::Listener(Handler handler)
    : m_closing(eventfd(0, EFD_CLOEXEC)), m_server(std::make_unique<BoundedServer>(m_closing)) {
    using Routed = httplib::Server::HandlerResponse;
    m_server->set_tcp_nodelay(true);
    // The library's own choice would let a second server share the port unnoticed.
    m_server->set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    m_server->set_pre_routing_handler([handler](const httplib::Request& in, httplib::Response& out) {
        keepRaw(const_cast<httplib::Request&>(in));
        if (in.method == "POST") return Routed::Unhandled;
        answer(out, handler({in.method, in.target}));
        return Routed::Handled;
    });
    m_server->Post("/", [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out,
                                                       const httplib::ContentReader& read) {
        answer(out, answerPost(handler, in, read));
    });
}

std::unique_ptr<Listener> Listener::start(const std::string& host, int port, Handler handler) {
    std::unique_ptr<Listener> listener(new Listener(std::move(handler)));
    if (listener->m_closing < 0) return nullptr;
    httplib::Server& server = *listener->m_server;
    if (port == kAnyFreePort) {
        port = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, port)) {
        return nullptr;
    }
    if (port < 0 || !static_cast<BoundedServer&>(server).widenBacklog()) return nullptr;

    const bool isIpv6 = host.find(':') != std::string::npos;
    listener->m_url = fmt::format("http://{}:{}", isIpv6 ? "[" + host + "]" : host, port);
    listener->m_thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!server.is_running()) std::this_thread::yield();
    return listener;
}

Listener::~Listener() {
    // Wakes every connection that is still waiting for its client, so that none holds up the end.
    const std::uint64_t one = 1;
    if (m_closing >= 0 && ::write(m_closing, &one, sizeof one) < 0) std::perror("services: cannot end the connections");
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
    if (m_closing >= 0) close(m_closing);
}

}  // namespace services
