#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <cstddef>

#include "services/Listener.h"

namespace services::http {

// The bytes of request bodies that all connections hold at once, kept under a bound.
class BodyBudget {
public:
    explicit BodyBudget(std::size_t most) : m_most(most) {}

    // Takes `bytes` from the budget, or nothing if they do not fit.
    bool take(std::size_t bytes);
    void giveBack(std::size_t bytes) { m_held.fetch_sub(bytes); }

private:
    const std::size_t m_most;
    std::atomic<std::size_t> m_held = 0;
};

// What every connection shares with the listener, which outlives them all.
struct Shared {
    Shared(std::size_t mostBodyBytes, std::chrono::seconds exchangeTime)
        : exchangeTime(exchangeTime), bodies(mostBodyBytes) {}

    Listener::Handler handler;
    // Where the handler runs.
    boost::asio::thread_pool* pool = nullptr;
    // How long a client has for its request, and again for the reply.
    const std::chrono::seconds exchangeTime;
    // Connections being served; each counts itself in as it is taken and out as it ends.
    std::atomic<std::size_t> open = 0;
    BodyBudget bodies;
    // The reads that request bodies have taken, all connections together.
    std::atomic<std::size_t> bodyReads = 0;

    // Whether memory goes back to the system as a crowd goes.
    std::atomic<bool> givesBackAfterCrowds = false;

    void countIn();
    // Each time a crowd has fallen to a quarter, gives what it left in the allocator back to the system, on the thread
    // that counts the connection out, if `givesBackAfterCrowds`.
    void countOut();

private:
    // The most connections open at once since memory was last given back.
    std::atomic<std::size_t> m_peak = 0;
};

// Serves one connection, which the caller has already counted in `shared.open`: reads one request by a deadline, has
// the handler answer it on the pool, writes the reply by a second deadline and closes. Nothing here blocks, so many
// connections share a few threads. The connection keeps itself alive until it is done.
void serve(boost::asio::ip::tcp::socket socket, Shared& shared);

}  // namespace services::http
