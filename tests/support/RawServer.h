#pragma once

#include <functional>
#include <string>
#include <thread>

// A loopback server that answers each HTTP request with whatever bytes its script gives, and then hangs up.
class RawServer {
public:
    // Gets the whole request, and runs on the server's thread.
    using Script = std::function<std::string(const std::string& request)>;

    explicit RawServer(Script script);
    ~RawServer();

    // A well-formed reply. `moreHeaders` are whole lines, each with its "\r\n".
    static std::string reply(int status, const std::string& body, const std::string& moreHeaders = {});

    // Without a trailing slash.
    const std::string& url() const { return m_url; }

private:
    int m_socket;
    std::string m_url;
    std::thread m_thread;
};
