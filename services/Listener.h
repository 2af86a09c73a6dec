#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "services/wire/Message.h"

namespace httplib {
class Server;
}

namespace services {

// Takes HTTP requests on a port, on threads of its own, for as long as it lives. A client has a few seconds to send its
// whole request and as long again to take the reply; clients who take their time keep nobody else waiting.
class Listener {
public:
    using Handler = std::function<Response(const Request&)>;

    static constexpr const char* kLoopback = "127.0.0.1";
    static constexpr int kAnyFreePort = 0;

    // Null when the port cannot be had.
    static std::unique_ptr<Listener> start(const std::string& host, int port, Handler handler);
    ~Listener();

    // Such as "http://127.0.0.1:8642".
    const std::string& url() const { return m_url; }

private:
    explicit Listener(Handler handler);

    // Becomes readable when the listener closes.
    int m_closing;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::string m_url;
};

}  // namespace services
