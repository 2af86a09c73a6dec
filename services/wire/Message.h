#pragma once

#include <cstddef>
#include <string>

namespace services {

// An HTTP request as it came off the wire. Any bytes may stand in any field.
struct Request {
    // The cap on a body, both as sent and once inflated. A whole game's progress takes a twentieth of it.
    static constexpr std::size_t kMaxBodySize = 256 << 10;

    std::string method;
    // The path with its query, still percent-encoded.
    std::string target;
    std::string body;
};

enum Status {
    kOk = 200,
    kBadRequest = 400,
    kUnauthorized = 401,
    kNotFound = 404,
    kTooLarge = 413,
    kServerFault = 500,
    kNotImplemented = 501,
    kBusy = 503
};

struct Response {
    int status = kOk;
    std::string body;
    std::string contentType = "application/json";
};

// {"error":{"message":...}}, with an "error_subcode" when one is given.
Response errorResponse(Status status, const std::string& message, int subcode = 0);

}  // namespace services
