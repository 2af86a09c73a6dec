#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/net/HttpClient.h"

// Stands in for the network, and gives every request the same reply.
class CannedServer {
public:
    CannedServer() { answer(""); }
    ~CannedServer() { engine::http().cancelAll(); }

    // An empty body stands for a server that cannot be reached. Requests still under way fail.
    void answer(std::string body) {
        auto transport = std::make_unique<Transport>();
        transport->reply = {.status = body.empty() ? 0 : 200, .body = std::move(body)};
        engine::http().setTransport(std::move(transport));
    }

private:
    struct Transport : engine::HttpTransport {
        engine::HttpResponse reply;
        engine::HttpResponse perform(const engine::HttpRequest&, std::stop_token) override { return reply; }
    };
};
