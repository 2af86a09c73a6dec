#include "services/Listener.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cerrno>
#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

#include "services/http/Exchange.h"

namespace services {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// The threads that serve the connections. They never wait for anything but the network.
constexpr int kNetworkThreads = 4;
// The threads that the handler runs on. The database takes one request at a time, so more would only wait.
constexpr int kHandlerThreads = 2;
// The share of the bound that one turn of the loop takes at most. Those who have come meanwhile are taken together, so
// that a crowd who connect again and again keeps no newcomer waiting one turn each behind them; but never all that
// come, since a flood of clients who connect and leave at once fills the queue faster than any turn empties it, and
// taken without end they would pile up on the threads faster than they are served, up to the bound, and the bound
// would then refuse everyone else. A turn's worth is served before the next is taken. A flood's connection lasts about
// three turns, so a flood holds about three sixteenths of the bound; while a crowd of a thousand who send large bodies,
// each of whom lasts many turns, is taken as fast as it comes back, where a few dozen a turn left hundreds waiting.
constexpr std::size_t kTurnsInTheBound = 16;
// Files kept free of connections, for the database and whatever else shares the process.
constexpr std::size_t kSpareFiles = 128;
// How long to wait before taking connections again when the process has run out of files.
constexpr auto kOutOfFilesPause = std::chrono::milliseconds(50);

std::size_t openFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return Listener::kMostConnections;
    return limit.rlim_cur;
}

// The connections that fit in the open-file limit, with files to spare.
std::size_t boundByFiles(std::size_t wanted) {
    const std::size_t files = openFileLimit();
    return std::min(wanted, files > 2 * kSpareFiles ? files - kSpareFiles : files / 2);
}

// Taking connections again at once would fail at once.
bool isOutOfResources(const boost::system::error_code& error) {
    return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
           error == asio::error::no_memory || error.value() == ENFILE;
}

}  // namespace

struct Listener::Loop {
    Loop(Handler handler, std::size_t mostConnections, std::size_t mostBodyBytes, std::chrono::seconds exchangeTime)
        : mostConnections(boundByFiles(mostConnections)),
          acceptsPerTurn(std::max<std::size_t>(1, this->mostConnections / kTurnsInTheBound)),
          shared(mostBodyBytes, exchangeTime) {
        shared.handler = std::move(handler);
        shared.pool = &pool;
    }

    // Ends every connection where it stands: none holds up the end.
    ~Loop() {
        io.stop();
        for (std::thread& thread : threads) thread.join();
        pool.stop();
        pool.join();
    }

    // The first address of `host` that takes the port. Returns the port, or -1.
    int bind(const std::string& host, int port) {
        boost::system::error_code error;
        tcp::resolver resolver(io);
        const auto addresses = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, error);
        for (const auto& address : addresses) {
            // Reusing the address spares a restart the wait for the last connections' time-outs; it lets no second
            // server share the port.
            const bool listens = !acceptor.open(address.endpoint().protocol(), error) &&
                                 !acceptor.set_option(tcp::acceptor::reuse_address(true), error) &&
                                 !acceptor.bind(address.endpoint(), error) &&
                                 !acceptor.listen(asio::socket_base::max_listen_connections, error) &&
                                 !acceptor.non_blocking(true, error);
            if (listens) return acceptor.local_endpoint().port();
            std::ignore = acceptor.close(error);
        }
        return -1;
    }

    void run() {
        accept();
        for (int i = 0; i < kNetworkThreads; ++i) threads.emplace_back([this] { io.run(); });
    }

    void accept() {
        acceptor.async_accept(asio::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted) return;
            if (!error) admit(std::move(socket));
            // A turn's worth of the others who have come meanwhile, without waiting; the next turn comes behind what
            // the connections taken so far have to do.
            for (std::size_t taken = 1; !error && taken < acceptsPerTurn; ++taken) error = acceptWaiting();
            if (isOutOfResources(error)) {
                pause.expires_after(kOutOfFilesPause);
                pause.async_wait([this](boost::system::error_code waited) {
                    if (!waited) accept();
                });
                return;
            }
            accept();
        });
    }

    // Takes a connection that is waiting, if there is one, without waiting for it.
    boost::system::error_code acceptWaiting() {
        boost::system::error_code error;
        tcp::socket socket(asio::make_strand(io));
        std::ignore = acceptor.accept(socket, error);
        if (!error) admit(std::move(socket));
        return error;
    }

    // A connection beyond the bound is closed before a byte of it is read.
    void admit(tcp::socket socket) {
        boost::system::error_code ignored;
        if (shared.open.load() >= mostConnections) {
            std::ignore = socket.close(ignored);
            return;
        }
        shared.countIn();
        std::ignore = socket.set_option(tcp::no_delay(true), ignored);
        http::serve(std::move(socket), shared);
    }

    // In this order, so that the connections still waiting in `io` or the pool end before what they refer to.
    const std::size_t mostConnections;
    const std::size_t acceptsPerTurn;
    http::Shared shared;
    asio::io_context io{kNetworkThreads};
    asio::thread_pool pool{kHandlerThreads};
    tcp::acceptor acceptor{io};
    asio::steady_timer pause{io};
    std::vector<std::thread> threads;
};

Listener::Listener() = default;
Listener::~Listener() = default;

std::unique_ptr<Listener> Listener::start(const std::string& host, int port, Handler handler,
                                          std::size_t mostConnections, std::size_t mostBodyBytes,
                                          std::chrono::seconds exchangeTime) {
    std::unique_ptr<Listener> listener(new Listener);
    listener->m_loop = std::make_unique<Loop>(std::move(handler), mostConnections, mostBodyBytes, exchangeTime);
    port = listener->m_loop->bind(host, port);
    if (port < 0) return nullptr;
    const bool isIpv6 = host.find(':') != std::string::npos;
    listener->m_url = fmt::format("http://{}:{}", isIpv6 ? "[" + host + "]" : host, port);
    listener->m_loop->run();
    return listener;
}

std::size_t Listener::mostConnections() const {
    return m_loop->mostConnections;
}

std::size_t Listener::bodyReads() const {
    return m_loop->shared.bodyReads.load();
}

void Listener::giveMemoryBackAfterCrowds() {
    m_loop->shared.givesBackAfterCrowds.store(true);
}

std::size_t raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::perror("services: cannot raise the open-file limit");
    }
    return openFileLimit();
}

}  // namespace services
