/*
 * Serves HTTP on one thread, one connection at a time: it accepts, reads until the request is
 * whole, sends what the script returns and closes.
 */
#include "tests/support/RawServer.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <unistd.h>

namespace {

// Without a Content-Length, `find` gives npos, which is greater than `headersEnd`, so the request
// ends with its headers. With headers ending at 100 and a length of 5, it is whole from 109 bytes
// on.
bool isWhole(const std::string& request) {
    constexpr std::string_view kLength = "Content-Length: ";
    const std::size_t headersEnd = request.find("\r\n\r\n");
    const std::size_t length = request.find(kLength);
    if (headersEnd == std::string::npos) return false;
    return length > headersEnd ||
           request.size() >= headersEnd + 4 + std::stoul(request.substr(length + kLength.size()));
}

std::string readRequest(int connection) {
    std::string request;
    char bytes[4096];
    for (ssize_t count = 0; !isWhole(request) && (count = read(connection, bytes, sizeof bytes)) > 0;) {
        request.append(bytes, count);
    }
    return request;
}

}  // namespace

RawServer::RawServer(Script script) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    // The port is left at 0, so the system picks a free one, and `getsockname` reads it back for
    // the URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_socket, generic, size) != 0 || listen(m_socket, 8) != 0 || getsockname(m_socket, generic, &size) != 0) {
        std::abort();
    }
    m_url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    m_thread = std::thread([this, script = std::move(script)] {
        for (int connection = 0; (connection = accept(m_socket, nullptr, nullptr)) >= 0; close(connection)) {
            const std::string answer = script(readRequest(connection));
            // Without MSG_NOSIGNAL, a client that has already hung up would end the process with
            // SIGPIPE.
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    });
}

RawServer::~RawServer() {
    // Wakes the thread out of `accept`, which then fails and ends the loop. The socket is closed
    // only after the join, while nobody uses it.
    shutdown(m_socket, SHUT_RDWR);
    m_thread.join();
    close(m_socket);
}

std::string RawServer::reply(int status, const std::string& body, const std::string& moreHeaders) {
    return fmt::format("HTTP/1.1 {} Status\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(), moreHeaders, body);
}
