#pragma once

#include <string>

#include "services/Accounts.h"
#include "services/wire/Decoding.h"
#include "services/wire/Message.h"

namespace services {

// The social network: logins, profiles, pictures, friends, the feed and the requests that friends send each other.
class GraphApi {
public:
    static const char* const kSchema;

    GraphApi(Database& database, Accounts& accounts) : m_database(database), m_accounts(accounts) {}

    Response handle(const Request& request);

private:
    // The two calls that need no token.
    Response logIn(const std::string& name);
    Response picture(const std::string& id, const std::string& type);

    Response handleFor(const Account& me, const std::string& method, const std::vector<std::string>& path,
                       Fields& fields);
    Response profile(const std::string& id);
    Response friends(const Account& me);
    Response post(const Account& me, Fields& fields);
    Response sendRequest(const Account& me, Fields& fields);
    Response requestsTo(const Account& me);
    Response deleteRequest(const Account& me, const std::string& requestId);
    Response deleteBatch(const Account& me, const std::string& batch);

    Database& m_database;
    Accounts& m_accounts;
};

}  // namespace services
