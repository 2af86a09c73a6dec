/*
 * Builds the JSON body of an error reply, leaving out the subcode when it is 0.
 */
#include "services/wire/Message.h"

#include "services/wire/Json.h"

namespace services {

Response errorResponse(Status status, const std::string& message, int subcode) {
    Json error = Json::object({{"message", message}});
    if (subcode != 0) error.set("error_subcode", subcode);
    return {status, Json::object({{"error", error}}).print()};
}

}  // namespace services
