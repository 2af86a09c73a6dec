#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "services/wire/Message.h"

namespace services {

// Takes HTTP requests on a port for as long as it lives: one request to a connection, all connections on a few threads
// that never wait, and the handler on a small pool of its own. A client has a few seconds to send its whole request and
// as long again to take the reply, so clients who take their time keep nobody else waiting; a connection beyond the
// bound is closed as soon as it comes.
class Listener {
public:
    // Called on the pool, never on the threads that serve the connections. It may block.
    using Handler = std::function<Response(const Request&)>;

    static constexpr const char* kLoopback = "127.0.0.1";
    static constexpr int kAnyFreePort = 0;
    // The most connections held open at once, unless the open-file limit allows fewer.
    static constexpr std::size_t kMostConnections = 4096;
    // The most bytes of request bodies that all connections hold at once: room for 256 at their cap, where the bodies
    // that the game sends are a few kilobytes. A request whose body finds no room is answered as busy.
    static constexpr std::size_t kMostBodyBytes = 64 << 20;
    // How long a client may take to send its whole request, and then to take the whole reply.
    static constexpr std::chrono::seconds kExchangeTime{5};

    // Null when the port cannot be had. The bounds are for tests, which want ones that a few can reach.
    static std::unique_ptr<Listener> start(const std::string& host, int port, Handler handler,
                                           std::size_t mostConnections = kMostConnections,
                                           std::size_t mostBodyBytes = kMostBodyBytes,
                                           std::chrono::seconds exchangeTime = kExchangeTime);
    ~Listener();

    // Such as "http://127.0.0.1:8642".
    const std::string& url() const { return m_url; }
    // The bound once the open-file limit is taken into account.
    std::size_t mostConnections() const;
    // How many reads the bodies of all requests have taken so far. Each read takes in all of a body that has come, up
    // to 64 KiB, so that a large body costs few of them.
    std::size_t bodyReads() const;
    // A crowd leaves what it freed with the allocator, which keeps it for the process: hundreds of megabytes after
    // thousands of bodies. From now on, each time a crowd of 128 or more has fallen to a quarter, the thread that
    // serves its last connection gives that memory back to the system, holding up the process's allocations for a few
    // milliseconds. For a process of its own; one that shares the heap gives back where it chooses.
    void giveMemoryBackAfterCrowds();

private:
    struct Loop;

    Listener();

    std::unique_ptr<Loop> m_loop;
    std::string m_url;
};

// Raises the soft limit on open files to the hard limit, so that a crowd of connections does not run out of them.
// Returns the soft limit as it then stands.
std::size_t raiseOpenFileLimit();

}  // namespace services
