#pragma once

#include <cstddef>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Delete };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Whole lines, such as "Content-Encoding: deflate". A body goes without a Content-Type unless a line names one.
    std::vector<std::string> headers;
    std::string body;
    int connectTimeoutSeconds = 10;
    // For the whole exchange, so that a server that answers drop by drop cannot hold up the queue.
    int readTimeoutSeconds = 20;
};

struct HttpResponse {
    // A longer reply fails the transfer.
    static constexpr std::size_t kMaxBodySize = 8 << 20;

    // 0 when no whole reply arrived; the body is then empty and `problem` says why.
    int status = 0;
    std::string body;
    std::string problem;

    bool succeeded() const { return status > 0 && status < 400; }
};

// What carries a request to its server. It is called on the client's worker, for one request at a time.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Blocks until the exchange has ended, and gives up at once when a stop is requested.
    virtual HttpResponse perform(const HttpRequest& request, std::stop_token stop) = 0;
};

// The real network. It speaks http and https only, verifies certificates and leaves paths as they are.
std::unique_ptr<HttpTransport> makeNetworkTransport();

}  // namespace engine
