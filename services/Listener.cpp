#include "services/Listener.h"

#include <fmt/core.h>
#include <httplib.h>

namespace services {
namespace {

constexpr std::size_t kThreads = 4;
// How long a silent client may hold one of the threads.
constexpr time_t kPatienceSeconds = 2;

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

Listener::Listener(Handler handler) : m_server(std::make_unique<httplib::Server>()) {
    using Routed = httplib::Server::HandlerResponse;
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    m_server->set_keep_alive_max_count(1).set_keep_alive_timeout(kPatienceSeconds).set_read_timeout(kPatienceSeconds);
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
    httplib::Server& server = *listener->m_server;
    if (port == kAnyFreePort) {
        port = server.bind_to_any_port(host);
    } else if (!server.bind_to_port(host, port)) {
        return nullptr;
    }
    if (port < 0) return nullptr;

    const bool isIpv6 = host.find(':') != std::string::npos;
    listener->m_url = fmt::format("http://{}:{}", isIpv6 ? "[" + host + "]" : host, port);
    listener->m_thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!server.is_running()) std::this_thread::yield();
    return listener;
}

Listener::~Listener() {
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace services
