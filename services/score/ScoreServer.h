#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/wire/Message.h"

namespace services {

class Accounts;
class Json;
class Ledger;

// Milliseconds since 1970.
using Clock = std::function<std::int64_t()>;

// The five endpoints of the score server.
class ScoreServer {
public:
    static constexpr std::string_view kPathPrefix = "/1.1/velmora/";

    ScoreServer(Accounts& accounts, Ledger& ledger, std::string cipherKey, Clock clock)
        : m_accounts(accounts), m_ledger(ledger), m_cipherKey(std::move(cipherKey)), m_clock(std::move(clock)) {}

    // The request's target begins with the prefix.
    Response handle(const Request& request);

private:
    Response updateUser(const Json& body);
    Response getListLevelStars(const Json& body);
    Response getListCurrentLevel(const Json& body);
    Response getListHighScores(const Json& body);

    Accounts& m_accounts;
    Ledger& m_ledger;
    std::string m_cipherKey;
    Clock m_clock;
};

}  // namespace services
